#pragma once

#include <memory>

#include "services/AdvertService.h"
#include "services/AdvertSettings.h"

namespace m3 {

class AdsManagerBonus;
class EndGameManager;
struct LevelFlowParts;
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
// Without a service the bonus is there (the board reads it) but no advert shows.
AdsManagerBonus& BuildAdsManagerBonus(Runtime& runtime, std::shared_ptr<AdvertService> adverts,
                                      const AdvertSettings& settings);
// Once the level's panels exist: the advert button on the lose panel (the one the panels bring,
// or one of ours) starts the video, and the bonus's switches point at the lose panel of
// `ending`, the button and the counter label.
void ConnectAdvertButton(Runtime& runtime, AdsManagerBonus& bonus, EndGameManager* ending);
// The screen-band scalers of the level's own interface (goal items, score bar), once its panels
// exist.
void AddInterfaceScalers(const LevelFlowParts& flow);
// Centred on `centre` (the board's middle) and large enough to fill any portrait screen.
Object& BuildRandomBackground(Runtime& runtime, float centreX, float centreY);

}  // namespace m3
