#include "flow/GoalManager.h"

#include "board/Board.h"
#include "platform/Runtime.h"

namespace m3 {

void GoalManager::Start() {
  const Board* board = runtime().Find<Board>();
  if (const Level* level = board != nullptr ? board->levelRecord() : nullptr) {
    levelGoals = level->levelGoals;
  }
  for (BlankGoal& goal : levelGoals) goal.numberCollected = 0;
}

void GoalManager::CompareGoal(const std::string& goalToCompare) {
  for (BlankGoal& goal : levelGoals) {
    if (goal.matchValue == goalToCompare) ++goal.numberCollected;
  }
}

}  // namespace m3
