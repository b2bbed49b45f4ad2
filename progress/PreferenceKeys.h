#pragma once

// The preference integers the progress holder keeps. The other keys stand beside what they set:
// "Current Level" in board/LevelPreference.h, "Sound" in audio/SoundSetting.h, "Rated" and
// "GamesPlayed" in menus/RateManager.h.
namespace m3::prefs {

// Written and read straight back by the progress holder on its first frame; they carry nothing.
inline constexpr const char* kIsActive = "isActive";
inline constexpr const char* kHighScores = "highScores";
inline constexpr const char* kStars = "stars";

}  // namespace m3::prefs
