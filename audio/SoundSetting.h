#pragma once

#include <string>

namespace m3 {

class Log;
class Preferences;

// The sound switch lives in the preference integer "Sound": 1 on, 0 off, absent on.
inline constexpr const char* kSoundKey = "Sound";

// Whether sound is on. Any value other than 0 counts as on, as the pause screen's switch shows
// it, so an odd stored value never leaves the switch saying on while the game stays silent.
[[nodiscard]] bool SoundIsOn(const Preferences& preferences);

// Says in the log when the stored value is neither 0 nor 1 (a hand-edited or damaged store).
void ReportOddSoundSetting(const Preferences& preferences, Log& log);

}  // namespace m3
