#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Vec2.h"

namespace m3 {

// An empty interface element on the 1080 x 1920 canvas: anchored in its parent, offset and sized
// in reference pixels.
Object& Element(Runtime& rt, const std::string& name, Object* parent, Vec2 anchor, Vec2 offset,
                Vec2 size);

}  // namespace m3
