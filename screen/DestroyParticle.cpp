/*
 * Counts down by frame time and destroys its object at zero or below.
 */
#include "screen/DestroyParticle.h"

#include "platform/Runtime.h"

namespace m3 {

void DestroyParticle::Update() {
  delayTimer -= runtime().deltaTime();
  if (delayTimer <= 0.0f) runtime().Destroy(object());
}

}  // namespace m3
