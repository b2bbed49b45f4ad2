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

// The level scene with its board and the level flow's objects, headless, at its frame 0.
class FlowScene {
 public:
  explicit FlowScene(FlowLevel level = {});

  Runtime& rt() { return *runtime_; }
  Log& log() { return runtime_->log(); }
  Board& board() { return *runtime_->Find<Board>(); }
  EndGameManager& endGame() { return *runtime_->Find<EndGameManager>(); }
  GoalManager& goals() { return *runtime_->Find<GoalManager>(); }
  ScoreManager& score() { return *runtime_->Find<ScoreManager>(); }
  AlertPanelController& alert() { return *runtime_->Find<AlertPanelController>(); }
  FadePanelController& fade() { return *runtime_->Find<FadePanelController>(); }
  BackToSplash& backToSplash() { return *runtime_->Find<BackToSplash>(); }
  RestartGame& restart() { return *runtime_->Find<RestartGame>(); }
  AdsManagerBonus& ads() { return *runtime_->Find<AdsManagerBonus>(); }
  GameData* progress() { return runtime_->Find<GameData>(); }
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
  std::unique_ptr<Runtime> runtime_;
  std::shared_ptr<LocalGameServicesClient> client_;
  std::shared_ptr<World> world_;
};

}  // namespace m3::testing
