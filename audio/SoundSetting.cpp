/*
 * Both functions test for the key first, so an absent value counts as on and is not reported.
 */
#include "audio/SoundSetting.h"

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace m3 {

bool SoundIsOn(const Preferences& preferences) {
  return !preferences.HasKey(kSoundKey) || preferences.GetInt(kSoundKey) != 0;
}

void ReportOddSoundSetting(const Preferences& preferences, Log& log) {
  if (!preferences.HasKey(kSoundKey)) return;
  const int value = preferences.GetInt(kSoundKey);
  // A stored 2 gets past here and is logged, though SoundIsOn accepts it.
  if (value == 0 || value == 1) return;
  log.Warning("Preference \"Sound\" holds " + std::to_string(value) +
              ", which is neither 0 (off) nor 1 (on): sound is treated as on");
}

}  // namespace m3
