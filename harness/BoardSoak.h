#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Level.h"

namespace m3 {

// Plays random swipes on a level headless and checks the board after every frame: each piece in
// at most one cell, every grid entry a live piece or empty, no piece on a hole, concrete or
// slime, a settled piece registered on its own cell, and the board handed back (or the level
// ended) within a bounded time after every accepted swipe.
struct SoakOptions {
  std::shared_ptr<World> world;
  std::string worldFile = "content/world.json";  // what the replay names as its world
  int levelIndex = 0;
  std::uint64_t seed = 1;  // the game's random source and the swipe choices
  int swipes = 30;
  double settleSeconds = 30.0;  // the bound for a hand-back
};

struct SoakResult {
  bool ok = true;
  bool unfreeable = false;  // the board kept shuffling: a level-design fault
  int tried = 0;            // swipes made
  int accepted = 0;         // swipes the board took
  int frames = 0;
  std::string failure;                  // what broke, and where
  std::string replay;                   // a scenario file that plays the same run
  std::vector<std::string> finalBoard;  // the board when the run ended, in scenario tokens
};

SoakResult SoakLevel(const SoakOptions& options);

}  // namespace m3
