#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Runtime.h"

namespace m3 {

class PauseManager;

// Phones stop apps without warning: when the game goes to the background the level is paused,
// as if the pause button had been pressed, unless the player has paused it already (the button
// toggles, so pressing it again would resume). The progress holder saves on its own.
class PauseWhenAway : public Component {
 public:
  Ref<PauseManager> pause;

  void OnApplicationPause(bool paused) override;
};

// Puts one beside the pause screen of every scene that has one.
void PauseLevelsWhenAway(Runtime& runtime);

}  // namespace m3
