/*
 * Returns a callback that adds the progress holder and the game-services manager to a runtime when
 * the scenario asks for them and none is there yet.
 */
#include "harness/ScenarioCompanions.h"

#include <memory>

#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "progress/SaveData.h"
#include "services/GameServicesManager.h"
#include "services/LocalGameServicesClient.h"

namespace m3 {
namespace {

void MakeProgressHolder(Runtime& runtime, int level, const Scenario::StoredProgress& stored) {
  Object& made = runtime.Create(GameDataTemplate(true), {});
  GameData* holder = made.Get<GameData>();
  // Stored progress is written only if the new holder became the shared GameData::gameData.
  if (holder == nullptr || GameData::gameData.get() != holder) return;
  holder->saveData.totalScore = stored.totalScore;
  SetHighScoreAt(holder->saveData, level, stored.highScore);
  SetStarsAt(holder->saveData, level, stored.stars);
}

}  // namespace

std::function<void(Runtime&)> ScenarioCompanions(const Scenario& scenario) {
  const bool progressHolder = scenario.progressHolder;
  const bool gameServices = scenario.gameServices;
  const int level = scenario.levelIndex;
  const Scenario::StoredProgress stored = scenario.progress;
  // Shared through a pointer so that copies of the returned function see one flag; with a flag of
  // its own, each copy would build once more.
  auto first = std::make_shared<bool>(true);
  return [=](Runtime& runtime) {
    if (!*first) return;
    *first = false;
    if (progressHolder && !GameData::gameData) MakeProgressHolder(runtime, level, stored);
    if (gameServices && runtime.Find<GameServicesManager>() == nullptr) {
      runtime.Create(GameServicesManagerTemplate(std::make_shared<LocalGameServicesClient>()), {});
    }
  };
}

}  // namespace m3
