/*
 * Reads and writes the phase directly in the board's currentState and keeps no copy, so the two
 * cannot disagree. CheckPauseOrMove acts on the flags that EndGameManager sets at an ending, while
 * Reopen clears those flags and refills the counter so that play can go on. A linked component
 * that is absent has its step skipped.
 */
#include "flow/LevelPhase.h"

#include "flow/AlertPanelController.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "platform/Runtime.h"
#include "services/AdsManagerBonus.h"

namespace m3 {

bool LevelPhase::MaySwipe() const { return state() == GameState::move; }

GameState LevelPhase::state() const {
  const Board* b = board.get();
  // Having no board counts as pause, which makes MaySwipe answer false.
  return b != nullptr ? b->currentState : GameState::pause;
}

void LevelPhase::Set(GameState to) {
  if (Board* b = board.get()) b->currentState = to;
}

void LevelPhase::CheckAlertPanelActivate() {
  const AdsManagerBonus* ads = adsManagerBonus.get();
  if (ads == nullptr) return;
  AlertPanelController* alert = alertPanelController.get();
  // 0 may raise the warning, 1 takes it down, and another value leaves the panel alone.
  if (ads->checkIsAds == 0) {
    if (alert != nullptr) alert->AlertPanel();
    runtime().log().Info("Check activate alert panel");
  } else if (ads->checkIsAds == 1) {
    if (alert != nullptr) {
      if (Object* panel = alert->alertPanel.get()) panel->SetActive(false);
    }
  }
}

void LevelPhase::CheckPauseOrMove() {
  EndGameManager* ending = endGameManager.get();
  // The flag and the counter must agree before anything freezes. After Reopen pauseOrMove is 0, so
  // play continues past this check.
  if (ending == nullptr || ending->pauseOrMove != 1 || ending->currentCounterValue != 0) return;
  if (ending->winOrLose != 1 && ending->winOrLose != 2) return;
  const bool won = ending->winOrLose == 1;
  Set(GameState::pause);
  if (AlertPanelController* alert = alertPanelController.get()) {
    if (Object* panel = alert->alertPanel.get()) panel->SetActive(false);
  }
  // Both panels are set, not just the one due, so that the other ending's panel cannot stay up.
  if (Object* panel = ending->youWinPanel.get()) panel->SetActive(won);
  if (Object* panel = ending->tryAgainPanel.get()) panel->SetActive(!won);
}

bool LevelPhase::CounterRanOut() const {
  const EndGameManager* ending = endGameManager.get();
  return ending != nullptr && ending->currentCounterValue == 0;
}

bool LevelPhase::LostAndStill() const {
  const EndGameManager* ending = endGameManager.get();
  // The board is tested separately because state() answers pause without one, which would pass for
  // a level standing still.
  return board && state() == GameState::pause && ending != nullptr && ending->winOrLose == 2;
}

void LevelPhase::HideLostPanel() {
  if (EndGameManager* ending = endGameManager.get()) {
    if (Object* lose = ending->tryAgainPanel.get()) lose->SetActive(false);
  }
  if (FadePanelController* fade = fadePanelController.get()) {
    if (Animator* anim = fade->panelAnim.get()) anim->SetBool("Out", true);
  }
}

int LevelPhase::Reopen(int moves, int seconds) {
  Set(GameState::move);
  EndGameManager* ending = endGameManager.get();
  if (ending == nullptr) return 0;
  // The level's kind picks the argument: Reopen(5, 15) sets and returns 15 in a timed level and 5
  // otherwise.
  ending->currentCounterValue = ending->requirements.gameType == GameType::Time ? seconds : moves;
  ending->pauseOrMove = 0;
  // Left at 2, this would make LostAndStill report the old loss at the next pause.
  ending->winOrLose = 0;
  return ending->currentCounterValue;
}

void LevelPhase::HideWarning() {
  if (AlertPanelController* alert = alertPanelController.get()) {
    if (Object* panel = alert->alertPanel.get()) panel->SetActive(false);
  }
}

}  // namespace m3
