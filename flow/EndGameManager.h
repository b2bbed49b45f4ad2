#pragma once

#include "board/Level.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace m3 {

// The move or time counter and the level's ending. This holds only what the board reads and
// calls; the level flow fills in the counting, the panels and the endings.
class EndGameManager : public Component {
 public:
  EndGameRequirements requirements;
  int currentCounterValue = 0;
  int pauseOrMove = 0;  // 1 once the level has ended
  int winOrLose = 0;    // 1 won, 2 lost
  ObjectRef youWinPanel;
  ObjectRef tryAgainPanel;

  void Start() override;
  // Uses up one move; nothing while the board is frozen.
  void DecreaseCounterValue();
  // Recolours the counter for the board's state.
  void MakeDifferentColorCounter() {}
};

}  // namespace m3
