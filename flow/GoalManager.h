#pragma once

#include <string>
#include <vector>

#include "board/Level.h"
#include "platform/Component.h"

namespace m3 {

// The level's collection goals. This holds only what the board and tiles call; the level flow
// fills in the panels and the win.
class GoalManager : public Component {
 public:
  std::vector<BlankGoal> levelGoals;

  void Start() override;
  // Counts one collected item with this tag against every goal that wants it.
  void CompareGoal(const std::string& goalToCompare);
  void UpdateGoals() {}
};

}  // namespace m3
