#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace m3 {

class Runtime;

// What a screenshot run does before its picture, so that any screen can be pictured:
//   tap:HANDLER[:ARG]   tap the first shown, enabled button with that handler (and argument)
//   swipe:C,R,DIR       swipe the piece of cell (C, R) right, up, left or down
//   key:K               press a key
//   wait:SECONDS        let that much time pass
//   frames:N            run N frames
// A tap, swipe or key is delivered in the next frame, which is run at once.
struct ScreenshotStep {
  enum class Kind { Tap, Swipe, Key, Wait, Frames };
  Kind kind = Kind::Frames;
  std::string text;  // handler, key
  std::optional<int> arg;
  Vec2 at;
  Vec2 offset;
  double seconds = 0.0;
  int frames = 0;
};

// False with a one-line reason naming the step.
bool ParseScreenshotStep(const std::string& text, ScreenshotStep& step, std::string& error);

// Runs the steps, calling `stepFrame` for every frame; false with the reason when a tap finds no
// button.
bool RunScreenshotSteps(Runtime& runtime, const std::vector<ScreenshotStep>& steps,
                        const std::function<void()>& stepFrame, std::string& error);

}  // namespace m3
