/*
 * Turns command-line words into GameOptions and applies the session's settings to a runtime.
 * Parsing takes the words as pairs of name and value, stops at the first bad one, and checks
 * combinations once the whole line is read. The options are filled along the way, so after a
 * failure they can hold values from before the error.
 */
#include "app/window/GameOptions.h"

#include <charconv>
#include <iostream>
#include <limits>

#include "board/LevelPreference.h"

namespace m3 {
namespace {

constexpr int kLargestSide = 8192;
constexpr int kMostFrames = 1'000'000;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Requiring the parse to reach the end rejects trailing text such as "12x". from_chars itself
  // refuses leading spaces, a plus sign and values too large for T, and a minus sign when T is
  // unsigned.
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so "540x960x2" leaves "960x2" for the height and fails. The outputs are
  // written only after both sides pass, so a bad size leaves the old one in place.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options,
                      std::string& error) {
  bool framesGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const bool known = name == "--level" || name == "--data-dir" || name == "--seed" ||
                       name == "--size" || name == "--screenshot" || name == "--frames" ||
                       name == "--step";
    if (!known) {
      error = "unknown option " + name;
      return false;
    }
    // Comes after the name check, so an unknown last word is reported as unknown and not as
    // lacking a value.
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    // Steps past the value so the next turn starts on a name. The value is taken as it stands: in
    // "--data-dir --seed" the directory is "--seed".
    const std::string& value = args[++i];
    if (name == "--level") {
      int level = 0;
      if (!ParseNumber(value, level) || level < 1) {
        error = "--level must be a level number from 1, not " + value;
        return false;
      }
      options.level = level;
    } else if (name == "--data-dir") {
      options.dataDir = value;
    } else if (name == "--seed") {
      std::uint64_t seed = 0;
      if (!ParseNumber(value, seed)) {
        error = "--seed must be a whole number from 0, not " + value;
        return false;
      }
      options.seed = seed;
    } else if (name == "--size") {
      if (!ParseSize(value, options.width, options.height)) {
        error = "--size must be WIDTHxHEIGHT in pixels (1 to 8192 each), not " + value;
        return false;
      }
    } else if (name == "--screenshot") {
      options.screenshot = value;
    } else if (name == "--frames") {
      if (!ParseNumber(value, options.frames) || options.frames < 0 ||
          options.frames > kMostFrames) {
        error = "--frames must be a number of frames from 0 to 1000000, not " + value;
        return false;
      }
      // A flag is needed because frames defaults to 1, so its value cannot show whether the option
      // was given.
      framesGiven = true;
    } else if (name == "--step") {
      ScreenshotStep step;
      if (!ParseScreenshotStep(value, step, error)) return false;
      options.steps.push_back(step);
    }
  }
  // Waits until the loop is done so that --screenshot may stand before or after the options that
  // need it.
  if (framesGiven && options.screenshot.empty()) {
    error = "--frames goes with --screenshot FILE";
    return false;
  }
  if (!options.steps.empty() && options.screenshot.empty()) {
    error = "--step goes with --screenshot FILE";
    return false;
  }
  return true;
}

void PrepareGameRuntime(Runtime& runtime, const GameOptions& options) {
  runtime.SetFrameTime(FrameTime{1, 60});
  runtime.log().SetLimit(2000);
  auto echo = [](const Log::Line& line) {
    std::cerr << (line.level == Log::Level::Warning ? "warning: " : "info: ") << line.text << '\n';
  };
  // Loading the preferences can already have complained (a damaged file, a value that is not a
  // number); the player must see that too.
  for (const Log::Line& line : runtime.log().lines()) echo(line);
  runtime.log().SetEcho(echo);
  // The option counts from 1 and the preference from 0, so --level 5 stores 4. Without the option
  // the stored level is left alone.
  if (options.level) runtime.preferences().SetInt(kCurrentLevelKey, *options.level - 1);
}

}  // namespace m3
