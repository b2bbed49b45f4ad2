#pragma once

#include <string>

#include "platform/Runtime.h"

namespace m3 {

// The authored values of the level flow's objects in the level scene.
struct LevelFlowConfig {
  // The scenes the end-panel buttons lead to.
  std::string menuScene = "Splash";
  std::string levelScene = "SampleScene";
  // The advert button starts shown, as the shipped scene has it.
  bool adsButtonShown = true;
};

// Creates the level flow's objects on a 1080 x 1920 canvas: the counter with its caption, the goal
// bar, the score with its bar and stars, the warning panel, the fade and level-info panels with
// OK, and the win and lose panels with their buttons. Call it after the board and the rewarded
// bonus exist, so the level-info panel can name the level and the lose panel carry the advert.
void CreateLevelFlowObjects(Runtime& runtime, const LevelFlowConfig& config = {});

}  // namespace m3
