#pragma once

#include "platform/Component.h"

namespace m3 {

// Removes a short-lived effect (a clearing burst) about one second after it appeared. The
// countdown is a float and loses a little on every frame, so at 60 frames a second the effect
// goes in its 61st frame rather than its 60th.
class DestroyParticle final : public Component {
 public:
  float delayTimer = 1.0f;

  void Update() override;
};

}  // namespace m3
