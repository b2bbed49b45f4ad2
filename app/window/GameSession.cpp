#if MATCH3_HAS_WINDOW

#include "app/window/GameSession.h"

#include <iostream>
#include <random>

#include "app/scenes/GameScenes.h"
#include "app/scenes/RefitCameras.h"
#include "app/window/PauseWhenAway.h"
#include "app/window/WindowAssets.h"

namespace m3 {
namespace {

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
  PrepareGameRuntime(*runtime, options);
  return runtime;
}

}  // namespace

bool OpenGameSession(const GameOptions& options, GameSession& session, std::string& error) {
  const bool offscreen = !options.screenshot.empty();
  session.runtime = MakeRuntime(options, offscreen);
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = offscreen;
  window.audio = !offscreen;
  session.backend = SdlBackend::Open(*session.runtime, window, WindowAssets(), error);
  if (!session.backend) return false;
  Runtime* runtime = session.runtime.get();
  session.backend->OnResize([runtime](ScreenSize) { RefitCameras(*runtime); });
  PauseLevelsWhenAway(*runtime);
  GameSceneOptions scenes;
  scenes.openLevel = options.level.has_value();
  scenes.inMemory = offscreen && options.dataDir.empty();
  session.runtime->StartFirstScene(RegisterGameScenes(*session.runtime, scenes));
  return true;
}

bool WriteScreenshot(GameSession& session, const GameOptions& options, std::string& error) {
  SdlBackend* backend = session.backend.get();
  if (!RunScreenshotSteps(
          *session.runtime, options.steps, [backend] { backend->Step(); }, error)) {
    return false;
  }
  for (int i = 0; i < options.frames; ++i) session.backend->Step();
  session.backend->Draw();
  const bool saved = session.backend->SavePng(options.screenshot, error);
  session.runtime->SendApplicationQuit();
  return saved;
}

}  // namespace m3

#endif
