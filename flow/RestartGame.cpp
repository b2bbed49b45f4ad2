#include "flow/RestartGame.h"

#include "board/Board.h"
#include "flow/ProgressAccess.h"
#include "flow/SceneLookup.h"
#include "flow/SceneNames.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "services/GameServicesManager.h"

namespace m3 {

void RestartGame::Start() {
  gameData = GameData::gameData;
  gameServicesManager = FindRef<GameServicesManager>(runtime());
  board = FindRef<Board>(runtime());
}

// "Current Level" is left alone, so the same level is built again.
void RestartGame::Restart() { runtime().LoadScene(names::kSampleScene); }

void RestartGame::NextLevel() {
  const int level = board ? board->level : 0;
  GameData* holder = gameData.get();
  if (level != kLastUnlockingLevel && level != kLastLevel) {
    if (holder && UnlockLevel(*holder, level + 1)) SaveProgress(*holder);
    runtime().preferences().SetInt(names::kCurrentLevel, level + 1);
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
