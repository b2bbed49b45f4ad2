#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/window/GameOptions.h"
#include "platform/Runtime.h"

namespace m3 {

// What differs between the sessions that show the game (the desktop's window, the page).
struct GameRuntimeSetup {
  std::filesystem::path dataDirectory;     // when `--data-dir` names none
  bool preferencesInDataDirectory = true;  // else they are kept in memory only
  std::optional<std::uint64_t> seed;       // when `--seed` names none; else a random one
};

// The player's runtime: the seeded random numbers, the data directory, and what every session
// sets on it (PrepareGameRuntime).
std::unique_ptr<Runtime> MakeGameRuntime(const GameOptions& options, const GameRuntimeSetup& setup);

// The game's scenes registered and the first started (the level when `--level` asks for one),
// with levels paused whenever the game goes to the background. `inMemory`: progress is kept
// in memory only.
void StartGame(Runtime& runtime, const GameOptions& options, bool inMemory = false);

}  // namespace m3
