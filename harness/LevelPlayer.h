#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/LevelSession.h"
#include "platform/Ref.h"

namespace m3 {

class Board;
class EndGameManager;

// A swipe of one piece towards a neighbour.
struct Swipe {
  int column = 0;
  int row = 0;
  int direction = 0;  // 0 right, 1 up, 2 left, 3 down
};

inline constexpr int kSwipeDx[] = {1, 0, -1, 0};
inline constexpr int kSwipeDy[] = {0, 1, 0, -1};
inline constexpr const char* kSwipeNames[] = {"right", "up", "left", "down"};

// One attempt at a level played swipe by swipe, headless, as a player plays it: the intro's OK,
// waiting for the board to be handed back, a pause to think, a swipe, the ending. The soak and
// the bots of `match3 sim` both play through it.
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
  std::int64_t settleFrames_ = 0;
  Hooks hooks_;
  std::int64_t frames_ = 0;
  bool unfreeable_ = false;
};

}  // namespace m3
