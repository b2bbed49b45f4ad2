#pragma once

#include "board/Board.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

class AdsManagerBonus;
class AlertPanelController;
class FadePanelController;
class GameData;
class LevelPhase;

// The level's limit of moves or seconds, and both of its endings.
class EndGameManager : public Component {
 public:
  static constexpr Color kWaitingColor{255, 88, 0, 255};
  static constexpr Color kMovingColor{255, 255, 255, 255};

  // The level's limit; the authored value stands when the world has no entry for the level.
  EndGameRequirements requirements;
  int currentCounterValue = 0;
  float timerSeconds = 0.0f;
  // (0, 0) while playing; (1, 1) won; (1, 2) lost.
  int pauseOrMove = 0;
  int winOrLose = 0;

  Ref<Label> counter;
  ObjectRef movesLabel;
  ObjectRef timeLabel;
  ObjectRef youWinPanel;
  ObjectRef tryAgainPanel;

  Ref<GameData> gameData;
  // Wired where the level is built.
  Ref<Board> board;
  Ref<AlertPanelController> alertPanelController;
  Ref<AdsManagerBonus> adsManagerBonus;
  Ref<FadePanelController> fadePanelController;
  Ref<LevelPhase> phase;  // sets the board's state

  void Start() override;
  void Update() override;

  void SetGameType();
  void SetupGame();
  void DecreaseCounterValue();
  void LoseGame();
  void WinGame();
  void MakeDifferentColorCounter();

 private:
  void ShowCounter();
  void HideAlertPanel();
  void StartGameOverFade();
  void SaveIfHeld();
};

}  // namespace m3
