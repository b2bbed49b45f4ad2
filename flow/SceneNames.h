#pragma once

// The names of the game's two scenes, shared by the level flow, the menus and the scene builders.
namespace m3::names {

inline constexpr const char* kSplash = "Splash";            // the menu
inline constexpr const char* kSampleScene = "SampleScene";  // the level

}  // namespace m3::names
