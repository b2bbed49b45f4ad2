/*
 * Counts a level's moves or seconds down and carries out both endings. Start takes the limit from
 * the board's level record and fills the counter; in a timed level Update then charges one second
 * at a time through DecreaseCounterValue, which calls LoseGame when nothing is left. Both endings
 * zero the counter, set pauseOrMove and winOrLose for LevelPhase to read, save the progress and
 * finally move the phase on to pause.
 */
#include "flow/EndGameManager.h"

#include <string>

#include "flow/AdsBonusLink.h"
#include "flow/AlertPanelController.h"
#include "flow/FadePanelController.h"
#include "flow/LevelPhase.h"
#include "flow/ProgressAccess.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "services/AdsManagerBonus.h"

namespace m3 {
namespace {

void Show(const ObjectRef& panel, bool shown) {
  if (Object* o = panel.get()) o->SetActive(shown);
}

}  // namespace

void EndGameManager::Start() {
  gameData = GameData::gameData;
  // This has to come before SetupGame, which copies requirements.counterValue into the counter; in
  // the other order the level would start from the authored limit.
  SetGameType();
  SetupGame();
}

void EndGameManager::SetGameType() {
  if (!board) return;
  if (const Level* entry = board->levelRecord()) requirements = entry->endGameRequirements;
}

void EndGameManager::SetupGame() {
  currentCounterValue = requirements.counterValue;
  if (currentCounterValue <= 0) {
    runtime().log().Warning("The level's counter is " + std::to_string(currentCounterValue) +
                            ": it needs at least 1 move or second");
  }
  const bool timed = requirements.gameType == GameType::Time;
  if (timed) timerSeconds = 1.0f;
  Show(movesLabel, !timed);
  Show(timeLabel, timed);
  ShowCounter();
}

void EndGameManager::Update() {
  // Both endings leave the counter at 0, so this test also keeps the clock from losing a timed
  // level that has already been won.
  if (requirements.gameType != GameType::Time || currentCounterValue <= 0) return;
  timerSeconds -= runtime().deltaTime();
  if (timerSeconds <= 0.0f) {
    DecreaseCounterValue();
    // What overshot the second is dropped, not carried into the next one.
    timerSeconds = 1.0f;
  }
}

void EndGameManager::DecreaseCounterValue() {
  // Nothing is charged while the board is paused. Update restarts its second all the same, so time
  // spent in pause is not made up later.
  if (board && board->currentState == GameState::pause) return;
  --currentCounterValue;
  ShowCounter();
  if (currentCounterValue <= 0) LoseGame();
}

void EndGameManager::LoseGame() {
  Show(tryAgainPanel, true);
  if (LevelPhase* owner = phase.get()) owner->Set(GameState::lose);
  HideAlertPanel();
  runtime().log().Info("You Lose!");
  currentCounterValue = 0;
  ShowCounter();
  StartGameOverFade();
  pauseOrMove = 1;
  winOrLose = 2;
  SaveIfHeld();
  // The state is read again because the calls above may have changed it: only a phase that is
  // still lose moves on to pause. With no board, state() answers pause and this is skipped.
  if (LevelPhase* owner = phase.get(); owner != nullptr && owner->state() == GameState::lose) {
    owner->Set(GameState::pause);
  }
}

void EndGameManager::WinGame() {
  Show(youWinPanel, true);
  if (LevelPhase* owner = phase.get()) owner->Set(GameState::win);
  HideAlertPanel();
  runtime().log().Info("You Win!");
  // A win usually comes with moves or seconds left, yet LevelPhase::CheckPauseOrMove acts only on
  // a counter of exactly 0.
  currentCounterValue = 0;
  ShowCounter();
  StartGameOverFade();
  pauseOrMove = 1;
  winOrLose = 1;
  // A won level offers no bonus.
  if (AdsManagerBonus* ads = adsManagerBonus.get()) HideAdvertButton(*ads);
  SaveIfHeld();
  if (LevelPhase* owner = phase.get(); owner != nullptr && owner->state() == GameState::win) {
    owner->Set(GameState::pause);
  }
}

void EndGameManager::MakeDifferentColorCounter() {
  Label* label = counter.get();
  if (!label || !board) return;
  // In states not listed here the label keeps the colour it was last given.
  switch (board->currentState) {
    case GameState::wait:
    case GameState::pause:
      label->color = kWaitingColor;
      break;
    case GameState::move:
      label->color = kMovingColor;
      break;
    default:
      break;
  }
}

void EndGameManager::ShowCounter() {
  if (Label* label = counter.get()) label->text = std::to_string(currentCounterValue);
}

void EndGameManager::HideAlertPanel() {
  if (AlertPanelController* alert = alertPanelController.get()) Show(alert->alertPanel, false);
}

void EndGameManager::StartGameOverFade() {
  if (FadePanelController* fade = fadePanelController.get()) fade->GameOver();
}

void EndGameManager::SaveIfHeld() {
  if (GameData* holder = gameData.get()) SaveProgress(*holder);
}

}  // namespace m3
