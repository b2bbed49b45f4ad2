#pragma once

#include <string>

#include "platform/Runtime.h"

namespace m3 {

struct GameSceneOptions {
  bool openLevel = false;  // start in the level scene (a level was asked for) instead of the menu
  // Keep progress and the game-services record in memory, so an offscreen picture leaves the
  // player's own files alone.
  bool inMemory = false;
};

// Registers the scenes a player sees and names the one to start with.
std::string RegisterGameScenes(Runtime& runtime, GameSceneOptions options = {});

}  // namespace m3
