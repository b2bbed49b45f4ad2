#include "flow/FadePanelController.h"

#include "board/Board.h"
#include "flow/AdsBonusLink.h"
#include "flow/EndGameManager.h"
#include "flow/LevelPhase.h"
#include "services/AdsManagerBonus.h"

namespace m3 {

void FadePanelController::OK() {
  if (!panelAnim || !gameInfoAnim) return;
  panelAnim->SetBool("Out", true);
  gameInfoAnim->SetBool("Out", true);
  StartRoutine(GameStartCo());
}

void FadePanelController::GameOver() {
  if (Animator* anim = panelAnim.get()) {
    anim->SetBool("Out", false);
    anim->SetBool("Game Over", true);
  }
}

Routine FadePanelController::GameStartCo() {
  // Two waits of a second rather than one of two: each is counted in whole frames.
  co_await WaitSeconds(1.0f);
  co_await WaitSeconds(1.0f);
  // One end-of-turn cycle before the first move: it clears what setup left and may hand the
  // board to the player before the last wait is over.
  if (board) board->DestroyMatches();
  co_await WaitSeconds(3.0f);
  if (endGame) endGame->MakeDifferentColorCounter();
  if (ads) ResetBonusTaken(*ads);
  // A turn the player began in the meantime keeps the board until it hands it back itself.
  if (board && phase && phase->state() == GameState::pause && !board->IsSettling()) {
    phase->Set(GameState::move);
  }
}

}  // namespace m3
