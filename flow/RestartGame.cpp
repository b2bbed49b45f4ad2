#include "flow/RestartGame.h"

#include "board/Board.h"
#include "board/LevelPreference.h"
#include "flow/ProgressAccess.h"
#include "flow/SceneNames.h"
#include "platform/Runtime.h"
#include "platform/SceneLookup.h"
#include "progress/GameData.h"
#include "services/GameServicesManager.h"

namespace m3 {

void RestartGame::Start() {
  gameData = GameData::gameData;
  // Looked up: the reporter is built by the menu and outlives it, so no level hands it over.
  gameServicesManager = FindRef<GameServicesManager>(runtime());
}

// "Current Level" is left alone, so the same level is built again.
void RestartGame::Restart() { runtime().LoadScene(names::kSampleScene); }

void RestartGame::NextLevel() {
  if (!board) {
    // Without the board the next level is unknown: back to the menu rather than a guess.
    runtime().log().Warning("Next on the win panel found no board: back to the menu");
    runtime().LoadScene(names::kSplash);
    return;
  }
  const int level = board->level;
  GameData* holder = gameData.get();
  if (level == kNoNextLevel) {
    // Only a damaged "Current Level" gets here: there is no next level to write.
    runtime().log().Warning("Next on the win panel: level index " + std::to_string(level) +
                            " has no next level; back to the menu");
    runtime().LoadScene(names::kSplash);
  } else if (level != kLastUnlockingLevel && level != kLastLevel) {
    if (holder && UnlockLevel(*holder, level + 1)) SaveProgress(*holder);
    runtime().preferences().SetInt(kCurrentLevelKey, level + 1);
    runtime().LoadScene(levelToLoad);
  } else if (level == kLastLevel) {
    runtime().LoadScene(names::kSplash);
    if (holder) SaveProgress(*holder);
  }
  if (holder) {
    if (GameServicesManager* services = gameServicesManager.get()) {
      RunMilestoneCheck(*services, UnlockedLevels(*holder));
    }
  }
}

}  // namespace m3
