/*
 * Raises the warning panel and its animation when the counter is low for the level's kind. A
 * counter that is not low leaves the panel as it stands; EndGameManager and LevelPhase take it
 * down.
 */
#include "flow/AlertPanelController.h"

#include "board/Board.h"
#include "flow/EndGameManager.h"

namespace m3 {

void AlertPanelController::AlertPanel() {
  const EndGameManager* manager = endGameManager.get();
  if (!manager) return;
  const int left = manager->currentCounterValue;
  // Both limits are strict: 4 moves warn and 5 do not, 14 seconds warn and 15 do not.
  const bool low = manager->requirements.gameType == GameType::Moves  ? left < kFewMoves
                   : manager->requirements.gameType == GameType::Time ? left < kFewSeconds
                                                                      : false;
  if (!low) return;
  if (Object* panel = alertPanel.get()) panel->SetActive(true);
  if (Animator* anim = alertPanelAnim.get()) {
    anim->SetBool("Out", true);
    anim->SetBool("Idle", false);
  }
}

}  // namespace m3
