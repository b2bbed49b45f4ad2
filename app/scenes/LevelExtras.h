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

// Names of the objects built here, for tests, the scenario runner and screenshots.
inline constexpr const char* kPausePanelName = "PausePanel";
inline constexpr const char* kPauseButtonName = "PauseButton";
inline constexpr const char* kAdsButtonName = "AdsButton";

SoundManager& BuildSoundManager(Runtime& runtime);
PauseManager& BuildPauseManager(Runtime& runtime);
// The advert button goes under `losePanel` when there is one, so it shows with that panel.
// Without a service the bonus is there (the board reads it) but no advert shows.
AdsManagerBonus& BuildAdsManagerBonus(Runtime& runtime, std::shared_ptr<AdvertService> adverts,
                                      const AdvertSettings& settings, Object* losePanel);
// Centred on `centre` (the board's middle) and large enough to fill any portrait screen.
Object& BuildRandomBackground(Runtime& runtime, float centreX, float centreY);

}  // namespace m3
