#include "audio/SoundManager.h"

#include "audio/SoundSetting.h"
#include "platform/Runtime.h"

namespace m3 {

void SoundManager::Start() {
  ReportOddSoundSetting(runtime().preferences(), runtime().log());
  if (!backgroundMusic) return;
  backgroundMusic->Play();
  backgroundMusic->volume = SoundIsOn(runtime().preferences()) ? 1.0f : 0.0f;
}

void SoundManager::adjustVolume() {
  // With no stored value the switch has never been used and the music keeps its volume.
  if (!runtime().preferences().HasKey(kSoundKey) || !backgroundMusic) return;
  backgroundMusic->volume = SoundIsOn(runtime().preferences()) ? 1.0f : 0.0f;
}

void SoundManager::PlayRandomDestroyNoise() {
  if (!SoundIsOn(runtime().preferences())) return;
  // A scene authored without clearing sounds stays quiet instead of indexing an empty list.
  if (destroyNoise.empty()) return;
  const int count = static_cast<int>(destroyNoise.size());
  const int i = runtime().random().Range(0, count, "SoundManager.PlayRandomDestroyNoise");
  if (AudioSource* source = destroyNoise[static_cast<std::size_t>(i)].get()) source->Play();
}

}  // namespace m3
