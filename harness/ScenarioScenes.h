#pragma once

#include "app/scenes/LevelScene.h"

namespace m3 {

class Runtime;

// Registers every scene a headless run can visit: the level scene with this configuration, and
// the menu scene "Splash" with its progress and game services in memory.
void RegisterScenarioScenes(Runtime& runtime, const LevelSceneConfig& level);

}  // namespace m3
