#include "flow/EndGameManager.h"

#include "board/Board.h"
#include "platform/Runtime.h"

namespace m3 {

void EndGameManager::Start() {
  const Board* board = runtime().Find<Board>();
  if (const Level* level = board != nullptr ? board->levelRecord() : nullptr) {
    requirements = level->endGameRequirements;
  }
  currentCounterValue = requirements.counterValue;
}

void EndGameManager::DecreaseCounterValue() {
  const Board* board = runtime().Find<Board>();
  if (board != nullptr && board->currentState == GameState::pause) return;
  if (currentCounterValue > 0) --currentCounterValue;
}

}  // namespace m3
