#include "menus/Settings.h"

#include <cmath>

#include "menus/ProgressAccess.h"
#include "platform/Runtime.h"

namespace m3 {

void Settings::Start() {
  gameData = FindProgress(runtime());
  if (!gameData || !musicVolumeSlider) return;
  float& volume = gameData->saveData.volumeMusicBackground;
  if (!std::isfinite(volume)) {
    runtime().log().Warning("Settings: the saved music volume is not a number; using 0.5");
    volume = 0.5f;
  }
  musicVolumeSlider->SetValue(volume);
}

void Settings::Update() {
  if (!gameData || !musicVolumeSlider) return;
  gameData->saveData.volumeMusicBackground = musicVolumeSlider->value;
}

}  // namespace m3
