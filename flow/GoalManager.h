#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/Board.h"
#include "flow/GoalPanel.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace m3 {

class EndGameManager;

// The level's collection goals: shown on the intro and on the in-game bar, counted by tag, and
// the win declared once every goal is met.
class GoalManager : public Component {
 public:
  // Authored goals, used when the board's world has no entry for its level; set before the scene
  // starts.
  std::vector<BlankGoal> authoredGoals;
  // The goals in play: the level record's own, so the counts live there for the attempt.
  std::span<BlankGoal> levelGoals;
  // The in-game panels; entry i shows goal i.
  std::vector<Ref<GoalPanel>> currentGoals;

  Template goalPrefab;
  ObjectRef goalIntroParent;
  ObjectRef goalGameParent;

  // Wired where the level is built.
  Ref<Board> board;
  Ref<EndGameManager> endGame;

  void Start() override;

  void CompareGoal(const std::string& goalToCompare);
  void UpdateGoals();

  void GetGoals();
  void SetupGoals();

 private:
  GoalPanel* MakePanel(const BlankGoal& goal, Object* parent);
};

}  // namespace m3
