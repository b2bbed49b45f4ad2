#pragma once

#include <cstdint>
#include <memory>

#include "board/Level.h"
#include "harness/LevelPlayer.h"
#include "harness/LevelSession.h"
#include "platform/Seconds.h"

namespace m3 {

struct BotTableOptions {
  std::shared_ptr<World> world;
  int levelIndex = 0;
  std::uint64_t seed = 1;  // the game's random source
  FrameTime frameTime{1, 60};
  double settleSeconds = 60.0;  // the bound on one turn's wait
};

namespace detail {
// The session a BotTable plays, made before the player that plays it.
struct OwnedSession {
  explicit OwnedSession(const BotTableOptions& options);
  std::unique_ptr<LevelSession> owned;
};
}  // namespace detail

// A level a bot plays turn by turn, headless, through the game's own frames: a LevelPlayer that
// makes its own session, presses the intro's OK and waits until the board is first settled.
// "Swap this piece this way and wait until settled" is `Play`; settled means the board's state
// is `move`, no piece is moving, no shuffle or collapse is pending; the turn's frames are what a
// player waiting that long would see, so timed levels and the hint countdown run as in play.
//
//   BotTable table({world, level, seed});
//   while (!table.Ended()) {
//     const auto swaps = table.LineMakingSwaps();
//     if (swaps.empty()) break;
//     const BotTurn turn = table.Play({swaps[0].column, swaps[0].row, swaps[0].dx, swaps[0].dy},
//                                     /*thinkSeconds=*/1.5);
//   }
class BotTable : private detail::OwnedSession, public LevelPlayer {
 public:
  explicit BotTable(const BotTableOptions& options);

  BotTurn Play(BotSwap swap, double thinkSeconds = 0.0) { return PlayTurn(swap, thinkSeconds); }
};

}  // namespace m3
