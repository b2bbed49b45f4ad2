#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace m3 {

class AdsManagerBonus;
class Board;
class EndGameManager;
class LevelPhase;

// The fade and level-info panels: their OK starts the level, and they come back at its end.
class FadePanelController : public Component {
 public:
  Ref<Animator> panelAnim;
  Ref<Animator> gameInfoAnim;
  // Wired where the level is built.
  Ref<Board> board;
  Ref<EndGameManager> endGame;
  Ref<AdsManagerBonus> ads;
  Ref<LevelPhase> phase;

  // The level-info panel's confirm button.
  void OK();
  // Both endings call this.
  void GameOver();

  Routine GameStartCo();
};

}  // namespace m3
