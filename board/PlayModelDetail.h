#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/Tag.h"
#include "platform/Vec2.h"

namespace m3::play_model {

inline std::size_t At(int index) { return static_cast<std::size_t>(index); }

inline Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// Whether a glide of (dx, dy) has surely ended after `frames` frames: each step leaves 0.4 of
// the way and within 0.1 the piece snaps, so under 24.4 cells (0.1 x 2.5^6) it takes six steps
// and the snap, under 10,000 thirteen and the snap; two frames spare for rounding.
inline bool GlideEnded(std::int64_t frames, float dx, float dy) {
  const float d = std::max(std::fabs(dx), std::fabs(dy));
  return (frames >= 9 && d < 24.4f) || (frames >= 16 && d < 10000.0f);
}

inline const Tag& ColourBombTag() {
  static const Tag tag("Color Bomb");
  return tag;
}

}  // namespace m3::play_model

namespace m3 {
using play_model::At;
using play_model::ColourBombTag;
using play_model::GlideEnded;
using play_model::Lerp;
}  // namespace m3
