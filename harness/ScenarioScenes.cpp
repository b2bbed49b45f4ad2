#include "harness/ScenarioScenes.h"

#include "app/scenes/MenuScene.h"
#include "platform/Runtime.h"
#include "services/LocalGameServicesClient.h"

namespace m3 {

void RegisterScenarioScenes(Runtime& runtime, const LevelSceneConfig& level) {
  RegisterLevelScene(runtime, level);
  // A scripted run touches no file: progress and game services stay in memory.
  MenuSceneConfig menu;
  menu.progressInMemory = true;
  menu.gameServices = std::make_shared<LocalGameServicesClient>();
  RegisterMenuScene(runtime, menu);
}

}  // namespace m3
