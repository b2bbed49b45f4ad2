#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Level.h"
#include "board/MoveSearch.h"
#include "harness/LevelPlayer.h"
#include "harness/LevelSession.h"
#include "platform/Seconds.h"

namespace m3 {

class Board;
class EndGameManager;
class GoalManager;
class ScoreManager;

// A swap a bot asks for: the piece on (column, row) towards (column + dx, row + dy).
struct BotSwap {
  int column = 0;
  int row = 0;
  int dx = 1;
  int dy = 0;
};

// What one turn did.
struct BotTurn {
  bool madeLine = false;    // the swap was kept and cleared (a move used); else it swapped back
  std::int64_t frames = 0;  // the thinking, the swipe and the wait until settled
  int scoreGained = 0;
  std::vector<int> goalsGained;  // per goal of the level, what this turn collected
  std::int64_t draws = 0;        // the random draws the turn made (refills, slime, hints, deals)
  bool ended = false;            // the level was won or lost
  bool won = false;
  bool capped = false;  // not settled within the bound: the turn was abandoned
};

struct BotTableOptions {
  std::shared_ptr<World> world;
  int levelIndex = 0;
  std::uint64_t seed = 1;  // the game's random source
  FrameTime frameTime{1, 60};
  double settleSeconds = 60.0;  // the bound on one turn's wait
};

// A level a bot plays turn by turn, headless, through the game's own frames (a LevelPlayer):
// "swap this piece this way and wait until settled". Settled means the board's state is `move`, no
// piece is moving, no shuffle or collapse is pending; the turn's frames are what a player waiting
// that long would see, so timed levels and the hint countdown run exactly as in play.
//
//   BotTable table({world, level, seed});
//   while (!table.Ended()) {
//     const auto swaps = table.LineMakingSwaps();
//     if (swaps.empty()) break;
//     const BotTurn turn = table.Play({swaps[0].column, swaps[0].row, swaps[0].dx, swaps[0].dy},
//                                     /*thinkSeconds=*/1.5);
//   }
class BotTable {
 public:
  // Starts the level, presses the intro's OK and waits until the board is first settled.
  explicit BotTable(const BotTableOptions& options);

  // Waits `thinkSeconds` of game time (the clocks run), swipes, then waits until settled or
  // until the level has ended.
  BotTurn Play(BotSwap swap, double thinkSeconds = 0.0);

  [[nodiscard]] bool Settled() const;
  [[nodiscard]] bool Ended() const;
  [[nodiscard]] bool Won() const;
  // The swaps the hint search would list, in its order (see MoveSearch).
  [[nodiscard]] std::vector<MoveSearch::Swap> LineMakingSwaps() const;
  // The board in scenario tokens, top row first.
  [[nodiscard]] std::vector<std::string> Rows() const;
  [[nodiscard]] int Score() const;
  // The moves or seconds left.
  [[nodiscard]] int Counter() const;
  [[nodiscard]] std::vector<int> GoalsCollected() const;
  [[nodiscard]] std::int64_t Draws() const;
  [[nodiscard]] std::int64_t Frames() const;

  [[nodiscard]] LevelSession& session() { return *session_; }

 private:
  // After the hand-back, steps until settled or ended; false when the bound ran out first.
  bool WaitUntilSettled();

  std::unique_ptr<LevelSession> session_;
  std::unique_ptr<LevelPlayer> player_;
  // Looked up once: the turn's wait asks every frame.
  Ref<Board> board_;
  Ref<ScoreManager> score_;
  Ref<GoalManager> goals_;
  std::int64_t settleFrames_ = 0;
  int linesMade_ = 0;  // moves the board accepted, counted from its own report
};

}  // namespace m3
