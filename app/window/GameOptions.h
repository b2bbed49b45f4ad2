#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/window/ScreenshotSteps.h"
#include "platform/Runtime.h"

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

// What every session of the game sets on its runtime: 60 steps a second, the log bounded and
// echoed to standard error (the lines already written by loading the preferences first), and
// the level `--level` asks for.
void PrepareGameRuntime(Runtime& runtime, const GameOptions& options);

}  // namespace m3
