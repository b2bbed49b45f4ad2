#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

class Board;
class EndGameManager;

// The warning shown when few moves or seconds are left.
class AlertPanelController : public Component {
 public:
  static constexpr int kFewMoves = 5;
  static constexpr int kFewSeconds = 15;

  ObjectRef alertPanel;
  Ref<Animator> alertPanelAnim;

  // Wired where the level is built.
  Ref<EndGameManager> endGameManager;
  Ref<Board> board;

  void AlertPanel();
};

}  // namespace m3
