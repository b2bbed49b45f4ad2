/*
 * Draws the scene a run has reached through an offscreen SDL backend and saves it as a PNG.
 * Opening the backend refits the camera and steps one frame, and only then is the picture drawn
 * and saved. Without window support, a stub that always fails with a reason takes its place.
 */
#include "harness/ScenarioScreenshot.h"

#include "board/Board.h"
#include "platform/Runtime.h"
#include "screen/CameraScalar.h"

#if MATCH3_HAS_WINDOW
#include "app/window/WindowAssets.h"
#include "platform/sdl/SdlBackend.h"
#endif

namespace m3 {

#if MATCH3_HAS_WINDOW
std::unique_ptr<SdlBackend> OpenScenarioPicture(Runtime& runtime, const WindowOptions& window,
                                                std::string& error) {
  auto backend = SdlBackend::Open(runtime, window, WindowAssets(), error);
  if (!backend) return nullptr;
  // The run was fitted to the runtime's own screen; fit the camera to the picture's.
  for (CameraScalar* scalar : runtime.FindAll<CameraScalar>()) {
    if (const Board* board = scalar->board.get()) {
      // Passes the last column and row, not the size: a 9 by 9 board gives 8 and 8.
      scalar->RepositionCamera(static_cast<float>(board->width - 1),
                               static_cast<float>(board->height - 1));
    }
  }
  backend->Step();
  return backend;
}

bool WriteScenarioScreenshot(Runtime& runtime, const std::filesystem::path& file,
                             std::string& error) {
  WindowOptions window;
  window.offscreen = true;
  window.audio = false;
  auto backend = OpenScenarioPicture(runtime, window, error);
  if (!backend) return false;
  backend->Draw();
  return backend->SavePng(file, error);
}
#else
bool WriteScenarioScreenshot(Runtime&, const std::filesystem::path&, std::string& error) {
  error = "built without a window (SDL2 was not found)";
  return false;
}
#endif

}  // namespace m3
