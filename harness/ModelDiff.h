#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Level.h"

namespace m3 {

// Plays the same turns on the frame engine (BotTable) and on the board's play model taken from
// it once the level has started, and compares after every turn: the board (pieces, bombs, marks,
// holes, obstacles), the score, the counter, the goals, the board's state, the hint countdown,
// the turn's frames and random draws, and where the random source stands.
struct ModelDiffOptions {
  std::shared_ptr<World> world;  // each level is played
  std::uint64_t firstSeed = 1;
  int seeds = 1;              // seeds per level
  int turns = 30;             // turns per play, fewer when the level ends
  std::uint64_t choices = 1;  // the source of the swaps and thinking times tried
  // The model deals and starts the level itself (else it is taken from the scene once the
  // board is first handed back).
  bool fromStart = false;
};

struct ModelDiffReport {
  std::int64_t plays = 0;
  std::int64_t turns = 0;  // turns compared
  std::int64_t keptSwaps = 0;
  std::int64_t refusedSwaps = 0;
  std::int64_t shuffles = 0;
  std::int64_t frames = 0;
  std::vector<std::string> mismatches;  // the first difference of each play that differed
};

ModelDiffReport CompareModelWithFrames(const ModelDiffOptions& options);

// A level of random shape for the comparison: `seed` decides its size, colours, holes,
// obstacles, goals and whether it is played on moves or seconds. In the world file's form.
std::string RandomLevelJson(std::uint64_t seed);

}  // namespace m3
