#pragma once

#include "board/Board.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/RewardedLevel.h"

namespace m3 {

class AdsManagerBonus;
class AlertPanelController;
class EndGameManager;
class FadePanelController;

// The owner of the level's phase: the intro, the player's turn, settling, paused, won, lost, an
// advert showing. It answers "may the player swipe now" and, outside the board's own turn, is
// the one that sets the board's state. It also runs the two end-of-turn checks the board
// reports (the low-counter warning and the end of the game), and answers the rewarded bonus.
class LevelPhase : public Component, public RewardedLevel {
 public:
  // Wired where the level is built.
  Ref<Board> board;
  Ref<EndGameManager> endGameManager;
  Ref<AlertPanelController> alertPanelController;
  Ref<AdsManagerBonus> adsManagerBonus;
  Ref<FadePanelController> fadePanelController;

  // Exactly while the board's state is move.
  [[nodiscard]] bool MaySwipe() const;
  [[nodiscard]] GameState state() const;
  void Set(GameState state);

  // After the refills of a turn: the low-counter warning, unless the bonus was taken.
  void CheckAlertPanelActivate();
  // At a hand-back: a level whose ending is due freezes and shows its ending panel.
  void CheckPauseOrMove();

  // RewardedLevel
  [[nodiscard]] bool CounterRanOut() const override;
  [[nodiscard]] bool LostAndStill() const override;
  void HideLostPanel() override;
  int Reopen(int moves, int seconds) override;
  void HideWarning() override;
};

}  // namespace m3
