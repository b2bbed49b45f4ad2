#include <iostream>
#include <random>

#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "app/GameScenes.h"
#include "platform/Runtime.h"

#if MATCH3_HAS_WINDOW
#include "app/window/WindowAssets.h"
#include "platform/sdl/SdlBackend.h"
#endif

namespace m3 {
namespace {

constexpr const char* kUsage =
    "usage: match3 [--level N] [--data-dir DIR] [--seed S] [--size WxH]\n"
    "       match3 --screenshot FILE --frames N [--size WxH] [--level N] [--seed S]";
constexpr const char* kHeadless =
    "run headless with `match3 --screenshot FILE --frames N` or `match3 scenario FILE.json`";

std::unique_ptr<Runtime> MakeRuntime(const GameOptions& options, bool offscreen) {
  Runtime::Services services;
  // An offscreen picture is reproducible: a fixed seed, and the player's own progress is left
  // alone unless a data directory is named.
  const std::uint64_t seed = options.seed ? *options.seed : offscreen ? 1u : std::random_device{}();
  services.random = std::make_unique<SeededRandom>(seed);
  services.dataDirectory = options.dataDir.empty() ? DataDirectory::DefaultPath()
                                                   : std::filesystem::path(options.dataDir);
  services.preferencesInDataDirectory = !offscreen || !options.dataDir.empty();
  auto runtime = std::make_unique<Runtime>(std::move(services));
  runtime->SetFrameTime(FrameTime{1, 60});
  runtime->log().SetEcho([](const Log::Line& line) {
    std::cerr << (line.level == Log::Level::Warning ? "warning: " : "info: ") << line.text << '\n';
  });
  if (options.level) runtime->preferences().SetInt("Current Level", *options.level - 1);
  return runtime;
}

#if MATCH3_HAS_WINDOW
int RunScreenshot(Runtime& runtime, SdlBackend& backend, const GameOptions& options) {
  for (int i = 0; i < options.frames; ++i) backend.Step();
  backend.Draw();
  std::string error;
  if (!backend.SavePng(options.screenshot, error)) {
    std::cerr << "match3: cannot write " << options.screenshot << ": " << error << '\n';
    return 2;
  }
  runtime.SendApplicationQuit();
  return 0;
}
#endif

}  // namespace

int RunGameCommand(const std::vector<std::string>& args) {
  GameOptions options;
  std::string error;
  if (!ParseGameOptions(args, options, error)) {
    std::cerr << "match3: " << error << '\n' << kUsage << '\n';
    return 2;
  }
#if MATCH3_HAS_WINDOW
  const bool offscreen = !options.screenshot.empty();
  auto runtime = MakeRuntime(options, offscreen);
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = offscreen;
  window.audio = !offscreen;
  auto backend = SdlBackend::Open(*runtime, window, WindowAssets(), error);
  if (!backend) {
    std::cerr << "match3: " << error << "; " << kHeadless << '\n';
    return 2;
  }
  runtime->StartFirstScene(RegisterGameScenes(*runtime));
  if (offscreen) return RunScreenshot(*runtime, *backend, options);
  return backend->Run();
#else
  std::cerr << "match3: built without a window (SDL2 was not found); " << kHeadless << '\n';
  return 2;
#endif
}

}  // namespace m3
