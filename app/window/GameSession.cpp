/*
 * Opens the game on the SDL backend and, for a screenshot, steps it and saves the picture. Opening
 * makes the runtime, then the backend on it, then starts the first scene, so a backend that fails
 * to open leaves no scene started. WriteScreenshot needs a session that was opened successfully.
 */
#if MATCH3_HAS_WINDOW

#include "app/window/GameSession.h"

#include "app/scenes/RefitCameras.h"
#include "app/window/GameStart.h"
#include "app/window/WindowAssets.h"

namespace m3 {

bool OpenGameSession(const GameOptions& options, GameSession& session, std::string& error) {
  const bool offscreen = !options.screenshot.empty();
  // An offscreen picture is reproducible: a fixed seed, and the player's own progress is left
  // alone unless a data directory is named.
  GameRuntimeSetup setup;
  setup.dataDirectory = DataDirectory::DefaultPath();
  // False only for a screenshot without --data-dir, the same case in which StartGame below is told
  // to keep progress in memory.
  setup.preferencesInDataDirectory = !offscreen || !options.dataDir.empty();
  // Only a fallback, since --seed takes precedence in MakeGameRuntime.
  if (offscreen) setup.seed = 1;
  session.runtime = MakeGameRuntime(options, setup);
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = offscreen;
  window.audio = !offscreen;
  session.backend = SdlBackend::Open(*session.runtime, window, WindowAssets(), error);
  if (!session.backend) return false;
  Runtime* runtime = session.runtime.get();
  session.backend->OnResize([runtime](ScreenSize) { RefitCameras(*runtime); });
  StartGame(*runtime, options, offscreen && options.dataDir.empty());
  return true;
}

bool WriteScreenshot(GameSession& session, const GameOptions& options, std::string& error) {
  SdlBackend* backend = session.backend.get();
  if (!RunScreenshotSteps(
          *session.runtime, options.steps, [backend] { backend->Step(); }, error)) {
    return false;
  }
  // These frames follow the steps; with --frames 0 the picture shows the state the steps left.
  for (int i = 0; i < options.frames; ++i) session.backend->Step();
  session.backend->Draw();
  const bool saved = session.backend->SavePng(options.screenshot, error);
  session.runtime->SendApplicationQuit();
  return saved;
}

}  // namespace m3

#endif
