#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/MoveSearch.h"
#include "harness/LevelSession.h"
#include "platform/Ref.h"

namespace m3 {

class Board;
class EndGameManager;
class GoalManager;
class ScoreManager;

// A swipe of one piece towards a neighbour.
struct Swipe {
  int column = 0;
  int row = 0;
  int direction = 0;  // 0 right, 1 up, 2 left, 3 down
};

inline constexpr int kSwipeDx[] = {1, 0, -1, 0};
inline constexpr int kSwipeDy[] = {0, 1, 0, -1};
inline constexpr const char* kSwipeNames[] = {"right", "up", "left", "down"};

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

// One attempt at a level played swipe by swipe, headless, as a player plays it: the intro's OK,
// waiting for the board to be handed back, a pause to think, a swipe, the ending. The soak, the
// bots of `match3 sim` and the bot turns of BotTable all play through it.
class LevelPlayer {
 public:
  struct Hooks {
    // Called after every frame; a non-empty answer (what broke) stops the play.
    std::function<std::string()> afterFrame;
    // Each thing the player does, as a step of a scenario file.
    std::function<void(const nlohmann::ordered_json&)> record;
  };

  // `settleSeconds` bounds the wait for a hand-back.
  LevelPlayer(LevelSession& session, double settleSeconds, Hooks hooks = {});

  // Presses the intro's OK and waits for the first hand-back. Each call below answers what broke,
  // or an empty string.
  std::string Begin();
  struct Outcome {
    std::string failure;
    bool accepted = false;  // the board took the swipe (and has been handed back since)
  };
  Outcome Play(const Swipe& swipe);
  // Lets game time pass without touching the board, as a player thinking; stops at the ending.
  std::string Wait(double seconds);
  // After the ending, lets a cascade still running finish: a loss may yet turn into a win.
  std::string Finish();

  // A bot's turn: waits `thinkSeconds` of game time (the clocks run), swipes, then waits until
  // settled (below) or until the level has ended.
  BotTurn PlayTurn(BotSwap swap, double thinkSeconds = 0.0);
  // The board's state is `move`, no piece is moving, no shuffle or collapse is pending.
  [[nodiscard]] bool Settled() const;
  // Steps until settled or ended; false when the bound ran out first.
  bool WaitUntilSettled();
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

  [[nodiscard]] bool Ended() const;
  [[nodiscard]] bool Won() const;
  // The board kept shuffling while the player waited for it: a level-design fault.
  [[nodiscard]] bool unfreeable() const { return unfreeable_; }
  [[nodiscard]] std::int64_t frames() const { return frames_; }
  [[nodiscard]] Board& board() const;
  [[nodiscard]] LevelSession& session() const { return session_; }

 private:
  std::string Step();
  std::string Settle();
  void Record(const nlohmann::ordered_json& step) const;
  [[nodiscard]] const EndGameManager* ending() const;

  LevelSession& session_;
  mutable Ref<EndGameManager> ending_;  // looked up once: the waits ask every frame
  Ref<ScoreManager> score_;
  Ref<GoalManager> goals_;
  // Moves the board accepted, counted from its own report.
  std::shared_ptr<int> linesMade_ = std::make_shared<int>(0);
  std::int64_t settleFrames_ = 0;
  Hooks hooks_;
  std::int64_t frames_ = 0;
  bool unfreeable_ = false;
};

}  // namespace m3
