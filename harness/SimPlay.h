#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "board/Level.h"
#include "board/PlayModel.h"
#include "harness/Bots.h"

namespace m3 {

// Why the board shuffled: no swap at all; the last hint search counted none because it ran while
// the board was busy; it counted 1 to 4; it counted 41 or more.
enum class ShuffleCause { kDeadlock, kBusyHint, kFewMoves, kManyMoves };
inline constexpr std::array<const char*, 4> kShuffleCauseNames = {"deadlock", "busyHint",
                                                                  "fewMoves", "manyMoves"};

// What a play runs on: the game's own frames, or the board's play model (the same frames on
// plain data, far faster).
enum class SimEngine { kFrames, kModel };

struct PlayOptions {
  std::shared_ptr<const World> world;
  int levelIndex = 0;
  std::uint64_t seed = 1;  // the game's random source; the bot's own choices derive from it
  BotSettings bot;
  double thinkSeconds = 1.5;  // game time between the hand-back and the swipe
  int turnCap = 400;          // swipes before a play is given up as capped
  SimEngine engine = SimEngine::kFrames;
  // The level scene's values for the model (LevelPlaySettings); none: found for each play.
  std::shared_ptr<const PlaySettings> modelSettings;
};

// One play of a level by a bot, start to end.
struct PlayResult {
  bool won = false;
  bool capped = false;  // reached the turn cap without an ending
  std::string failure;  // the board was never handed back, or the like: the play is void
  int score = 0;
  int stars = 0;
  int counterLeft = 0;  // moves or seconds left when the level was won
  int counterUsed = 0;  // moves or seconds spent by the end
  int moves = 0;        // swipes the board took
  int refused = 0;      // swipes the board gave back
  std::array<int, 4> shuffles{};
};

PlayResult PlayOnce(const PlayOptions& options);

// The values the level scene plays `levelIndex` of `world` with, for plays on the model.
PlaySettings LevelPlaySettings(const std::shared_ptr<const World>& world, int levelIndex);

}  // namespace m3
