#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "progress/GameData.h"

namespace m3 {

// The settings screen's music volume slider, bound to the saved volume. It sits on the settings
// panel, so it copies the slider only while the screen is up.
class Settings : public Component {
 public:
  Ref<Slider> musicVolumeSlider;  // authored, 0 to 1
  Ref<GameData> gameData;

  void Start() override;
  void Update() override;
};

}  // namespace m3
