#pragma once

// The names the level flow shares with the menus and the board.
namespace m3::names {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kSampleScene = "SampleScene";
inline constexpr const char* kCurrentLevel = "Current Level";

}  // namespace m3::names
