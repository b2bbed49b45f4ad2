/*
 * Adds its own audio source at start, then counts frame time towards the next random draw from the
 * clips. The saved volume is applied on every update, so a changed setting reaches the source
 * without a new draw.
 */
#include "audio/MusicPlayer.h"

#include "audio/MusicVolume.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

void MusicPlayer::Start() {
  auto& added = object().Add<AudioSource>();
  source = added.RefTo(&added);
  gameData = GameData::gameData;
  if (clips.empty()) runtime().log().Warning("MusicPlayer: no music clips are set; playing none");
}

void MusicPlayer::Update() {
  timer += runtime().deltaTime();
  // newClip starts at 0, so the first draw comes after one second.
  if (timer >= newClip + 1.0f) {
    newClips();
    timer = 0.0f;
  }
  if (source && gameData) {
    source->volume = UsableMusicVolume(gameData->saveData.volumeMusicBackground);
  }
}

void MusicPlayer::newClips() {
  if (clips.empty() || !source) return;
  const int index =
      runtime().random().Range(0, static_cast<int>(clips.size()), "MusicPlayer.newClips");
  const std::string& clip = clips[static_cast<std::size_t>(index)];
  if (!source->playing) {
    source->loop = true;
    source->PlayOneShot(clip, musicVolume);
  }
  newClip = AudioClips::Length(clip);
}

}  // namespace m3
