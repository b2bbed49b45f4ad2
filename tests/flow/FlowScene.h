#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "flow/AlertPanelController.h"
#include "flow/BackToSplash.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "flow/GoalManager.h"
#include "flow/RestartGame.h"
#include "flow/ScoreManager.h"
#include "harness/LevelSession.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "services/AdsManagerBonus.h"
#include "services/LocalGameServicesClient.h"

namespace m3::testing {

// One level as the flow tests need it.
struct FlowLevel {
  GameType gameType = GameType::Moves;
  int counterValue = 30;
  std::vector<int> scoreGoals{1000, 2000, 3000};
  std::vector<BlankGoal> goals;
  int levelIndex = 0;
  bool progressHolder = true;
  bool gameServices = true;
  FrameTime frameTime{1, 60};
};

BlankGoal Goal(int needed, const std::string& tag);

// The level scene with its board and the level flow's objects, headless, at its frame 0: a
// dealt 5 x 5 board of four colours, frozen behind the level intro.
class FlowScene {
 public:
  explicit FlowScene(const FlowLevel& level = {});

  Runtime& rt() const { return session_->runtime(); }
  Log& log() { return rt().log(); }
  Board& board() { return *session_->board(); }
  EndGameManager& endGame() { return *rt().Find<EndGameManager>(); }
  GoalManager& goals() { return *rt().Find<GoalManager>(); }
  ScoreManager& score() { return *rt().Find<ScoreManager>(); }
  AlertPanelController& alert() { return *rt().Find<AlertPanelController>(); }
  FadePanelController& fade() { return *rt().Find<FadePanelController>(); }
  BackToSplash& backToSplash() { return *rt().Find<BackToSplash>(); }
  RestartGame& restart() { return *rt().Find<RestartGame>(); }
  AdsManagerBonus& ads() { return *rt().Find<AdsManagerBonus>(); }
  GameData* progress() { return GameData::gameData.get(); }
  LocalGameServicesClient& services() { return *client_; }

  [[nodiscard]] bool Shown(const char* objectName) const;
  [[nodiscard]] std::string Text(const char* objectName) const;
  [[nodiscard]] std::vector<std::string> GoalBarLabels() const;
  [[nodiscard]] std::vector<std::string> GoalIntroLabels() const;
  // Presses a button by its handler name, in the next frame's input phase.
  void Press(const std::string& handler);
  // Steps until `seconds` more have passed.
  void Seconds(double seconds);

 private:
  std::shared_ptr<LocalGameServicesClient> client_;
  std::unique_ptr<LevelSession> session_;
};

}  // namespace m3::testing
