/*
 * Turns the options into a game session and either runs its window or writes one screenshot.
 * Options are parsed in every build, so a bad one is reported even where no window support is
 * compiled in. Status 2 marks a failure here; otherwise the backend's own result or 0 is returned.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/window/GameOptions.h"

#if MATCH3_HAS_WINDOW
#include "app/window/GameSession.h"
#endif

namespace m3 {
namespace {

constexpr const char* kUsage =
    "usage: match3 [--level N] [--data-dir DIR] [--seed S] [--size WxH]\n"
    "       match3 --screenshot FILE --frames N [--size WxH] [--level N] [--seed S]\n"
    "              [--step tap:HANDLER[:ARG] | swipe:C,R,DIR | key:K | wait:S | frames:N]...";
constexpr const char* kHeadless =
    "run headless with `match3 --screenshot FILE --frames N` or `match3 scenario FILE.json`";

}  // namespace

int RunGameCommand(const std::vector<std::string>& args) {
  GameOptions options;
  std::string error;
  if (!ParseGameOptions(args, options, error)) {
    std::cerr << "match3: " << error << '\n' << kUsage << '\n';
    return 2;
  }
#if MATCH3_HAS_WINDOW
  GameSession session;
  if (!OpenGameSession(options, session, error)) {
    std::cerr << "match3: " << error << "; " << kHeadless << '\n';
    return 2;
  }
  // An empty screenshot path means interactive play, and the backend's result becomes the exit
  // status.
  if (options.screenshot.empty()) return session.backend->Run();
  if (!WriteScreenshot(session, options, error)) {
    std::cerr << "match3: cannot write " << options.screenshot << ": " << error << '\n';
    return 2;
  }
  return 0;
#else
  std::cerr << "match3: built without a window (SDL2 was not found); " << kHeadless << '\n';
  return 2;
#endif
}

}  // namespace m3
