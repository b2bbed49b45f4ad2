/*
 * Passes the runtime and level configuration straight on to RegisterLevelScene.
 */
#include "app/scenario/ScenarioScenes.h"

#include "platform/Runtime.h"

namespace m3 {

void RegisterScenarioScenes(Runtime& runtime, const LevelSceneConfig& level) {
  RegisterLevelScene(runtime, level);
}

}  // namespace m3
