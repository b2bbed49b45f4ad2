#include "app/scenario/ScenarioScenes.h"

#include "app/scenes/PlaceholderMenuScene.h"
#include "platform/Runtime.h"

namespace m3 {

void RegisterScenarioScenes(Runtime& runtime, const LevelSceneConfig& level) {
  RegisterLevelScene(runtime, level);
  RegisterPlaceholderMenuScene(runtime);
}

}  // namespace m3
