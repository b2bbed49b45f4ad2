/*
 * Creates a named object under the given parent and gives it a rectangle with anchor, offset and
 * size.
 */
#include "app/scenes/UiElement.h"

#include "platform/Widgets.h"

namespace m3 {

Object& Element(Runtime& rt, const std::string& name, Object* parent, Vec2 anchor, Vec2 offset,
                Vec2 size) {
  Object& o = rt.CreateEmpty(name, {}, parent);
  auto& rect = o.Add<UiRect>();
  rect.anchor = anchor;
  rect.offset = offset;
  rect.size = size;
  return o;
}

}  // namespace m3
