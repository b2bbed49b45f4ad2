/*
 * Loads the starter world into the level scene's config, registers that scene and returns its
 * name.
 */
#include "app/GameScenes.h"

#include "app/scenes/LevelScene.h"

namespace m3 {

std::string RegisterGameScenes(Runtime& runtime) {
  LevelSceneConfig level;
  level.world = LoadStarterWorld(runtime.log(), level.authored);
  RegisterLevelScene(runtime, level);
  return kLevelSceneName;
}

}  // namespace m3
