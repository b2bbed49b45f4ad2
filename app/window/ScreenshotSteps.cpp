/*
 * Turns step texts into ScreenshotStep records and plays them against a running game. The kind
 * before the first colon decides which fields of the step are filled, and the run reads back just
 * those. Input steps are queued on the runtime and followed by one stepFrame call, so each input
 * gets its own frame before the next step starts. Steps run in order, and a tap that finds no
 * button ends the run with the earlier steps already played.
 */
#include "app/window/ScreenshotSteps.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace m3 {
namespace {

// Bounds one step, not the whole run; a wait is held to the same count at 60 frames a second,
// about 16,667 seconds.
constexpr int kMostFrames = 1'000'000;
constexpr float kSwipeLength = 1.5f;

template <class T>
bool Number(const std::string& text, T& out) {
  // The whole text has to be used up: "12x" stops before the end and is refused, as is an empty
  // text.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

bool Direction(const std::string& name, Vec2& offset) {
  if (name == "right")
    offset = {kSwipeLength, 0.0f};
  else if (name == "up")
    offset = {0.0f, kSwipeLength};
  else if (name == "left")
    offset = {-kSwipeLength, 0.0f};
  else if (name == "down")
    offset = {0.0f, -kSwipeLength};
  else
    return false;
  return true;
}

bool ParseSwipe(const std::string& value, ScreenshotStep& step) {
  const auto parts = Split(value, ',');
  int column = 0;
  int row = 0;
  if (parts.size() != 3 || !Number(parts[0], column) || !Number(parts[1], row)) return false;
  step.at = {static_cast<float>(column), static_cast<float>(row)};
  return Direction(parts[2], step.offset);
}

bool ParseTap(const std::string& value, ScreenshotStep& step) {
  const auto colon = value.find(':');
  step.text = value.substr(0, colon);
  // `tap:X` leaves arg unset, `tap:X:2` sets it to 2, and `tap:X:` is refused because an empty
  // number does not parse.
  if (colon != std::string::npos) {
    int arg = 0;
    if (!Number(value.substr(colon + 1), arg)) return false;
    step.arg = arg;
  }
  return !step.text.empty();
}

bool ParseValue(const std::string& kind, const std::string& value, ScreenshotStep& step) {
  using K = ScreenshotStep::Kind;
  if (kind == "tap") {
    step.kind = K::Tap;
    return ParseTap(value, step);
  }
  if (kind == "swipe") {
    step.kind = K::Swipe;
    return ParseSwipe(value, step);
  }
  if (kind == "key") {
    step.kind = K::Key;
    step.text = value;
    return !value.empty();
  }
  if (kind == "wait") {
    step.kind = K::Wait;
    // from_chars also accepts "inf" and "nan", which must not reach the conversion to an int frame
    // count.
    return Number(value, step.seconds) && std::isfinite(step.seconds) && step.seconds >= 0.0 &&
           step.seconds <= kMostFrames / 60.0;
  }
  if (kind == "frames") {
    step.kind = K::Frames;
    return Number(value, step.frames) && step.frames >= 0 && step.frames <= kMostFrames;
  }
  return false;
}

Button* ShownButton(Runtime& runtime, const std::string& handler, std::optional<int> arg) {
  // Looked up: a scripted tap names a button of whatever scene is up, as a player's finger would.
  for (Button* button : runtime.FindAll<Button>()) {
    // An unset arg matches a button with any argument.
    if (button->handler != handler || (arg && button->arg != arg)) continue;
    if (button->interactable && button->object().activeInHierarchy()) return button;
  }
  return nullptr;
}

}  // namespace

bool ParseScreenshotStep(const std::string& text, ScreenshotStep& step, std::string& error) {
  const auto colon = text.find(':');
  const std::string kind = text.substr(0, colon);
  const std::string value = colon == std::string::npos ? "" : text.substr(colon + 1);
  if (!ParseValue(kind, value, step)) {
    error = "--step " + text +
            ": expected tap:HANDLER[:ARG], swipe:C,R,DIR, key:K, wait:SECONDS or frames:N";
    return false;
  }
  return true;
}

bool RunScreenshotSteps(Runtime& runtime, const std::vector<ScreenshotStep>& steps,
                        const std::function<void()>& stepFrame, std::string& error) {
  using K = ScreenshotStep::Kind;
  for (const ScreenshotStep& step : steps) {
    switch (step.kind) {
      case K::Tap: {
        // Looked up when the step's turn comes, so a tap can name a button that an earlier step
        // brought up.
        Button* button = ShownButton(runtime, step.text, step.arg);
        if (button == nullptr) {
          error = "--step tap:" + step.text + ": no shown, enabled button with that handler";
          return false;
        }
        // The action runs later, so it holds a Ref and checks it again instead of keeping the raw
        // pointer.
        Ref<Button> target = button->RefTo(button);
        runtime.QueueAction([target] {
          if (Button* b = target.get()) b->Click();
        });
        stepFrame();
        break;
      }
      case K::Swipe:
        runtime.QueuePress(step.at);
        runtime.QueueRelease(step.at + step.offset);
        stepFrame();
        break;
      case K::Key:
        runtime.QueueKey(step.text);
        stepFrame();
        break;
      case K::Wait: {
        const double frameSeconds = runtime.frameTime().asDouble();
        // Rounds up to whole frames: at 0.02 s a frame, 0.05 s is 2.5 and runs 3. The small
        // subtraction keeps a rounding error just above a whole number from adding a frame.
        const int frames = static_cast<int>(std::ceil(step.seconds / frameSeconds - 1e-9));
        for (int i = 0; i < frames; ++i) stepFrame();
        break;
      }
      case K::Frames:
        for (int i = 0; i < step.frames; ++i) stepFrame();
        break;
    }
  }
  return true;
}

}  // namespace m3
