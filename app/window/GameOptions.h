#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/window/ScreenshotSteps.h"

namespace m3 {

// `match3 [--level N] [--data-dir DIR] [--seed S] [--size WxH]
//         [--screenshot FILE --frames N [--step STEP]...]`
struct GameOptions {
  std::optional<int> level;  // 1-based, as the screens show it
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  int width = 540;
  int height = 960;
  std::string screenshot;  // set: draw offscreen and write this PNG
  int frames = 1;
  std::vector<ScreenshotStep> steps;  // with --screenshot: run before the frames
};

// False with a one-line reason when an option is unknown, lacks its value or the value is bad.
bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options,
                      std::string& error);

}  // namespace m3
