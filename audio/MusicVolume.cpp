/*
 * Replaces NaN before clamping, because clamp would hand NaN back unchanged.
 */
#include "audio/MusicVolume.h"

#include <algorithm>
#include <cmath>

namespace m3 {

float UsableMusicVolume(float saved) {
  if (std::isnan(saved)) return 0.5f;
  return std::clamp(saved, 0.0f, 1.0f);
}

}  // namespace m3
