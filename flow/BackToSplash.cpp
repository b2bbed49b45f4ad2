#include "flow/BackToSplash.h"

#include "board/Board.h"
#include "flow/ProgressAccess.h"
#include "flow/SceneNames.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"

namespace m3 {

void BackToSplash::Start() { gameData = GameData::gameData; }

void BackToSplash::WinOK() {
  if (!board) {
    // Without the board the level is unknown: unlock nothing rather than guess.
    runtime().log().Warning("OK on the win panel found no board: no level is unlocked");
    runtime().LoadScene(sceneToLoad);
    return;
  }
  const int level = board->level;
  if (level != kLastUnlockingLevel) {
    if (GameData* holder = gameData.get()) {
      // Past the end of the record there is nothing to unlock, and so nothing to save.
      // (A damaged "Current Level" can hold the largest int, which has no next level.)
      if (level < kNoNextLevel && UnlockLevel(*holder, level + 1)) SaveProgress(*holder);
    }
    runtime().LoadScene(sceneToLoad);
    return;
  }
  runtime().LoadScene(names::kSplash);
  if (GameData* holder = gameData.get()) SaveProgress(*holder);
}

void BackToSplash::LoseOK() { runtime().LoadScene(sceneToLoad); }

}  // namespace m3
