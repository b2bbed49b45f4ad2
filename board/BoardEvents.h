#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace m3 {

// One thing the board reports. Every subscriber hears it at once, in the order they subscribed.
template <class... Args>
class BoardEvent {
 public:
  void Subscribe(std::function<void(Args...)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void operator()(Args... args) const {
    for (const auto& listener : listeners_) listener(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

// What the board's rules set off in the level around it (the goals, the score, the sound, the
// counter, the end of the game, the low-counter warning). The board fires each at the moment its
// rule fixes, and knows nothing of who listens: the scene wires the listeners where it is built.
struct BoardEvents {
  // The board has started: its state is pause until the intro hands it over.
  BoardEvent<> started;
  // The board's state changed where the counter shows it (its colour follows the state).
  BoardEvent<> stateShown;
  // A matched piece of this tag leaves the board (before its clearing sound and points).
  BoardEvent<const std::string&> pieceCleared;
  BoardEvent<> clearingSound;
  BoardEvent<int> pointsScored;
  // A worn-out obstacle of this tag goes, on its own next frame.
  BoardEvent<const std::string&> obstacleWornOut;
  // A swap was accepted and is about to clear.
  BoardEvent<> moveUsed;
  // The refills of a turn are done and it did not cascade: time for the low-counter warning.
  BoardEvent<> refillsDone;
  // The board was handed back, or would have been: the end of the game may show now.
  BoardEvent<> turnSettled;

  // Whether the player has paused the level (asked every frame and at each hand-back); unset,
  // never.
  std::function<bool()> paused;
  [[nodiscard]] bool Paused() const { return paused && paused(); }
};

}  // namespace m3
