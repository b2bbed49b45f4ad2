/*
 * Start repairs the saved music volume and hands it to the slider; from then on each Update copies
 * the slider back into the record in memory.
 */
#include "menus/Settings.h"

#include <string>

#include "audio/MusicVolume.h"
#include "menus/ProgressAccess.h"
#include "platform/Runtime.h"

namespace m3 {

void Settings::Start() {
  gameData = FindProgress(runtime());
  if (!gameData || !musicVolumeSlider) return;
  float& volume = gameData->saveData.volumeMusicBackground;
  const float usable = UsableMusicVolume(volume);
  // A negated equality, since a NaN equals nothing and so also enters this branch.
  if (!(usable == volume)) {
    runtime().log().Warning("Settings: the saved music volume " + std::to_string(volume) +
                            " is not a volume from 0 to 1; using " + std::to_string(usable));
    volume = usable;
  }
  musicVolumeSlider->SetValue(volume);
}

void Settings::Update() {
  if (!gameData || !musicVolumeSlider) return;
  gameData->saveData.volumeMusicBackground = musicVolumeSlider->value;
}

}  // namespace m3
