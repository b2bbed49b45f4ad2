#pragma once

#include <filesystem>

namespace m3::testing {

// The twelve hand-made levels the examples, soaks and replays were written against. They stay
// here, apart from the shipped campaign, so those tests do not move when the campaign is retuned.
std::filesystem::path TwelveLevelWorldPath();

// The same file as the source tree names it, for replays printed as scenario files.
inline constexpr const char* kTwelveLevelWorldFile = "tests/fixtures/twelve-levels/world.json";

}  // namespace m3::testing
