#pragma once

namespace m3 {

// The names the level flow shares with the menus and the board.
inline constexpr const char* kMenuSceneName = "Splash";
inline constexpr const char* kLevelSceneName = "SampleScene";
inline constexpr const char* kCurrentLevelKey = "Current Level";

}  // namespace m3
