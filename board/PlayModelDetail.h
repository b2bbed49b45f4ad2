#pragma once

#include <cstddef>

#include "platform/Tag.h"
#include "platform/Vec2.h"

namespace m3::play_model {

inline std::size_t At(int index) { return static_cast<std::size_t>(index); }

inline Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

inline const Tag& ColourBombTag() {
  static const Tag tag("Color Bomb");
  return tag;
}

}  // namespace m3::play_model

namespace m3 {
using play_model::At;
using play_model::ColourBombTag;
using play_model::Lerp;
}  // namespace m3
