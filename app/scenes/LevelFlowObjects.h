#pragma once

#include <string>

#include "flow/SceneNames.h"
#include "platform/Runtime.h"

namespace m3 {

class AdsManagerBonus;
class AlertPanelController;
class BackToSplash;
class Board;
class EndGameManager;
class FadePanelController;
class GoalManager;
struct GoalRowFit;
class RestartGame;
class ScoreManager;

// The authored values of the level flow's objects in the level scene.
struct LevelFlowConfig {
  // The scenes the end-panel buttons lead to.
  std::string menuScene = names::kSplash;
  std::string levelScene = names::kSampleScene;
  // The advert button starts shown, as the shipped scene has it.
  bool adsButtonShown = true;
};

// The level flow's parts, for the level's wiring.
struct LevelFlowParts {
  EndGameManager* ending = nullptr;
  ScoreManager* score = nullptr;
  GoalManager* goals = nullptr;
  AlertPanelController* alert = nullptr;
  FadePanelController* fade = nullptr;
  BackToSplash* back = nullptr;
  RestartGame* restart = nullptr;
  GoalRowFit* goalRow = nullptr;
  Object* scoreBox = nullptr;
};

// Creates the level flow's objects on a 1080 x 1920 canvas: the counter with its caption, the goal
// bar, the score with its bar and stars, the warning panel, the fade and level-info panels with
// OK, and the win and lose panels with their buttons. The level-info panel names the board's
// level; the lose panel carries the bonus's advert button.
LevelFlowParts CreateLevelFlowObjects(Runtime& runtime, const Board& board, AdsManagerBonus& bonus,
                                      const LevelFlowConfig& config = {});

}  // namespace m3
