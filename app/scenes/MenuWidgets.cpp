/*
 * Builds interface objects in layers: Element makes an object with a rectangle, Panel adds an
 * image to that, and buttons, shades and stars are panels with further components or a hidden
 * state. Text skips the image and puts a label straight on an element.
 */
#include "app/scenes/MenuWidgets.h"

#include "platform/Widgets.h"

namespace m3::menu {

Object& Element(Runtime& rt, const std::string& name, Object* parent, Vec2 offset, Vec2 size) {
  Object& o = rt.CreateEmpty(name, {}, parent);
  auto& rect = o.Add<UiRect>();
  rect.offset = offset;
  rect.size = size;
  return o;
}

Object& Panel(Runtime& rt, const std::string& name, Object* parent, Vec2 offset, Vec2 size,
              const std::string& picture, Color color) {
  Object& o = Element(rt, name, parent, offset, size);
  auto& image = o.Add<Image>();
  image.picture = picture;
  image.color = color;
  return o;
}

Object& Text(Runtime& rt, const std::string& name, Object* parent, const std::string& text,
             Vec2 offset, Vec2 size, float fontSize) {
  Object& o = Element(rt, name, parent, offset, size);
  auto& label = o.Add<Label>();
  label.text = text;
  label.fontSize = fontSize;
  return o;
}

Object& Tap(Runtime& rt, const std::string& handler, Object* parent, const std::string& caption,
            Vec2 offset, Vec2 size, std::function<void()> onClick) {
  Object& o = Panel(rt, handler, parent, offset, size, "ui:button");
  auto& label = o.Add<Label>();
  label.text = caption;
  label.fontSize = 64.0f;
  auto& button = o.Add<Button>();
  // The handler string serves both as the object's name and as the button's handler name; the
  // action itself is the callback.
  button.handler = handler;
  button.onClick = std::move(onClick);
  return o;
}

Object& Modal(Runtime& rt, const std::string& name, Object& parent) {
  Object& shade = Panel(rt, name, &parent, {}, kScreenCover, "", Color{10, 10, 20, 170});
  shade.Add<Animator>();
  shade.Add<Button>();  // no handler: a tap beside the pop-up does nothing
  // Whoever shows the pop-up has to activate this object.
  shade.SetActive(false);
  return shade;
}

ObjectRef Star(Runtime& rt, Object* parent, Vec2 offset, float size) {
  // The slot is created first so that the star, with the same offset and size, lies over it. Only
  // the star's reference is returned, because the slot never changes.
  Panel(rt, "Star slot", parent, offset, {size, size}, "ui:star-empty");
  Object& star = Panel(rt, "Star", parent, offset, {size, size}, "ui:star");
  star.SetActive(false);
  return star.ref();
}

}  // namespace m3::menu
