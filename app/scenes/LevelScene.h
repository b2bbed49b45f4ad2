#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/scenes/LevelTemplates.h"
#include "board/BoardPreset.h"
#include "board/Level.h"
#include "flow/SceneNames.h"
#include "services/AdvertService.h"
#include "services/AdvertSettings.h"

namespace m3 {

class Log;
class Runtime;

// What the level scene is assembled from.
struct LevelSceneConfig {
  std::shared_ptr<World> world;
  LevelAuthoring authored;
  // A board given cell by cell (scenarios and tests) instead of the dealt one.
  std::shared_ptr<const BoardPreset> preset;
  // The scene's sound manager, whose clearing sounds draw from the random source.
  bool soundManager = true;
  // Run first in every build of the scene: makes the objects that outlive it (the progress
  // holder, game services) when the run has none yet, as the menu scene does in the full game.
  std::function<void(Runtime&)> beforeBuild;
  // A background picture drawn at random when the scene is built (one draw from the random
  // source, so scripted runs leave it out).
  bool randomBackground = false;
  // The advertising service of the rewarded bonus; none: our stand-in, made when the scene is
  // registered and kept for every load of it.
  std::shared_ptr<AdvertService> adverts;
  AdvertSettings advertSettings;
};

inline constexpr const char* kLevelSceneName = names::kSampleScene;

// Registers the level scene "SampleScene": the board tagged "Board" with its companions,
// templates and authored values, and the camera "Main Camera".
void RegisterLevelScene(Runtime& runtime, LevelSceneConfig config);

// The shipped world (content/world.json). A damaged file is reported in the log and an empty
// world is returned, so the board falls back to its own values and the game keeps running.
std::shared_ptr<World> LoadStarterWorld(Log& log, const LevelAuthoring& authored);
std::filesystem::path StarterWorldPath();

}  // namespace m3
