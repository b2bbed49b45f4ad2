#pragma once

// Every integer kept in the preference store, in one place. Progress itself lives in the save
// file; these are the small settings and counters beside it.
namespace m3::prefs {

// 0-based index of the level to play; read by the board only when present.
inline constexpr const char* kCurrentLevel = "Current Level";
// 1 on, 0 off; absent counts as on.
inline constexpr const char* kSound = "Sound";
// 1 once the player chose to rate; absent counts as 0.
inline constexpr const char* kRated = "Rated";
// Counter towards the rate prompt; absent counts as 0.
inline constexpr const char* kGamesPlayed = "GamesPlayed";
// Written and read straight back by the progress holder on its first frame; they carry nothing.
inline constexpr const char* kIsActive = "isActive";
inline constexpr const char* kHighScores = "highScores";
inline constexpr const char* kStars = "stars";

}  // namespace m3::prefs
