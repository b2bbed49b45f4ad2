#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/SceneNames.h"
#include "menus/WebLinks.h"
#include "platform/Runtime.h"
#include "services/GameServicesClient.h"
#include "services/GameServicesIds.h"

namespace m3 {

inline constexpr const char* kMenuSceneName = names::kSplash;

// The menu scene's authored values.
struct MenuSceneConfig {
  std::string levelScene = names::kSampleScene;  // what the confirm panel's Play loads
  int levelCount = 171;                          // buttons on the level select, nine a page
  int showRateAfterGameOver = 3;
  WebLinks links;
  std::vector<std::string> musicClips;  // empty: the program's own music
  // Empty: our stand-in client, kept in the data directory. Give the level scene the same one.
  std::shared_ptr<GameServicesClient> gameServices;
  GameServicesIds gameServicesIds;
  bool progressInMemory = false;  // the progress holder neither reads nor writes the save file
};

// Registers "Splash": the title screen, game menu, level select, settings, rate prompt, links,
// game-services panel, the progress holder, the menu music and the screenshot key.
void RegisterMenuScene(Runtime& runtime, MenuSceneConfig config);

}  // namespace m3
