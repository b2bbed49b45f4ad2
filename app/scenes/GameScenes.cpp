#include "app/scenes/GameScenes.h"

#include "app/scenes/LevelScene.h"
#include "app/scenes/MenuScene.h"
#include "progress/GameData.h"
#include "services/LocalGameServicesClient.h"

namespace m3 {

std::string RegisterGameScenes(Runtime& runtime, GameSceneOptions options) {
  LevelSceneConfig level;
  level.world = LoadStarterWorld(runtime.log(), level.authored);
  level.randomBackground = true;
  // Opened straight into a level (--level), the run has not met the menu's progress holder yet;
  // without one nothing the player achieves would be kept.
  const bool inMemory = options.inMemory;
  level.beforeBuild = [inMemory](Runtime& rt) {
    if (!GameData::gameData) rt.Create(GameDataTemplate(inMemory), {});
  };
  RegisterLevelScene(runtime, level);
  MenuSceneConfig menu;
  menu.gameServices = options.inMemory ? std::make_shared<LocalGameServicesClient>()
                                       : MakeLocalGameServicesClient(runtime);
  menu.progressInMemory = options.inMemory;
  RegisterMenuScene(runtime, menu);
  return options.openLevel ? kLevelSceneName : kMenuSceneName;
}

}  // namespace m3
