#pragma once

#if MATCH3_HAS_WINDOW

#include <memory>
#include <string>

#include "app/window/GameOptions.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlBackend.h"

namespace m3 {

// The game on a screen: its runtime with the player's services, the backend, and the first
// scene started. Offscreen when the options ask for a screenshot.
struct GameSession {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<SdlBackend> backend;
};

// False with the reason (no display, no renderer) in `error`.
bool OpenGameSession(const GameOptions& options, GameSession& session, std::string& error);

// Runs the frames the options ask for, draws them and writes the PNG.
bool WriteScreenshot(GameSession& session, const GameOptions& options, std::string& error);

}  // namespace m3

#endif
