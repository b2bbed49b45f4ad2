#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace m3 {

class Board;
class Dot;

// Shows an idle player a piece that can be moved, and leaves behind the number of possible
// moves its search counted for the end-of-turn tests.
class HintManager : public Component {
 public:
  Ref<Board> board;        // wired where the level is built
  float hintDelay = 5.0f;  // authored
  float hintDelaySeconds = 0.0f;
  int checkPossibleMoves = 10;  // authored starting value
  Template hintParticle;
  ObjectRef currentHint;

  void Start() override;
  void Update() override;

  // The hint search: every eligible piece once per direction whose swap makes a line.
  std::vector<Dot*> FindAllMatches();
  // The same search by literal trial swaps, one full-board line test each (tests, benchmarks).
  std::vector<Dot*> FindAllMatchesByTrialSwaps();
  Dot* PickOneRandomly();
  void MarkHint();
  void DestroyHint();

 private:
  [[nodiscard]] bool Movable(const Board& b, int column, int row) const;
  template <class SwapMakesLine>
  std::vector<Dot*> Search(const SwapMakesLine& swapMakesLine);
};

}  // namespace m3
