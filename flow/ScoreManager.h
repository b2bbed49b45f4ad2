#pragma once

#include "platform/Component.h"

namespace m3 {

// The level's score. This holds only what the board calls; the level flow adds stars, the bar
// and the saves.
class ScoreManager : public Component {
 public:
  int score = 0;
  void IncreaseScore(int amountToIncrease) { score += amountToIncrease; }
};

}  // namespace m3
