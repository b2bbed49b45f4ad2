#pragma once

#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/view/PanelPoses.h"
#include "platform/view/UiLayout.h"

namespace m3 {

// The one pointer of the game, fed by a finger or the mouse in screen pixels. A press on a button
// or slider belongs to the interface: the button answers a release over it, the slider follows
// the pointer. Any other press goes through the main camera into the world, and its release is
// reported wherever it happens, as the pieces expect. Everything reaches the game through the
// runtime's input queue, so it arrives in the input phase of the next frame.
class PointerLayer {
 public:
  PointerLayer(Runtime& runtime, const PanelPoses& poses) : runtime_(runtime), poses_(poses) {}

  void Press(Vec2 pixel);
  void Move(Vec2 pixel);
  void Release(Vec2 pixel);
  [[nodiscard]] bool down() const { return down_; }
  // The button a finger holds while it is still over it (a release there taps it), else null.
  [[nodiscard]] const Object* pressedButton() const;

 private:
  enum class Holder { None, World, Button, Slider };
  [[nodiscard]] UiLayout Layout() const;
  [[nodiscard]] bool ToWorld(Vec2 pixel, Vec2& world) const;
  void Slide(const UiLayout& layout, Vec2 pixel);

  Runtime& runtime_;
  const PanelPoses& poses_;
  bool down_ = false;
  Holder holder_ = Holder::None;
  ObjectRef held_;
  bool overHeld_ = false;
};

}  // namespace m3
