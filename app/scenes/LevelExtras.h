#pragma once

#include <memory>

#include "services/AdvertService.h"
#include "services/AdvertSettings.h"

namespace m3 {

class AdsManagerBonus;
class Object;
class PauseManager;
class Runtime;
class SoundManager;

// The parts of the level scene around the board: the pause button and panel, the level's sound,
// the rewarded bonus with its advert button, and the random background.
struct LevelExtrasConfig {
  // The level scene has its sound manager (clearing sounds draw from the one random source).
  bool sound = true;
  // The service the rewarded bonus talks to; without one the bonus is there but shows nothing.
  std::shared_ptr<AdvertService> adverts;
  AdvertSettings advertSettings;
  // A background picture drawn at random (one draw when the scene is built).
  bool randomBackground = true;
};

// Names of the objects built here, for tests, the scenario runner and screenshots.
inline constexpr const char* kPausePanelName = "PausePanel";
inline constexpr const char* kPauseButtonName = "PauseButton";
inline constexpr const char* kAdsButtonName = "AdsButton";

SoundManager& BuildSoundManager(Runtime& runtime);
PauseManager& BuildPauseManager(Runtime& runtime);
// Centred on `centre` (the board's middle) and large enough to fill any portrait screen.
Object& BuildRandomBackground(Runtime& runtime, float centreX, float centreY);

}  // namespace m3
