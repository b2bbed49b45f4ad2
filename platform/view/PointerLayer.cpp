#include "platform/view/PointerLayer.h"

#include <algorithm>

#include "platform/view/CameraView.h"

namespace m3 {

UiLayout PointerLayer::Layout() const { return UiLayout(runtime_, runtime_.screen(), poses_); }

bool PointerLayer::ToWorld(Vec2 pixel, Vec2& world) const {
  const Camera* camera = MainCamera(runtime_);
  if (camera == nullptr) return false;
  world = CameraView(*camera, runtime_.screen()).ToWorld(pixel);
  return true;
}

void PointerLayer::Press(Vec2 pixel) {
  if (down_) return;  // a second finger while the first is down is ignored
  down_ = true;
  holder_ = Holder::None;
  held_ = {};
  const UiLayout layout = Layout();
  const auto* hit = layout.TopmostWith<Button>(pixel);
  const auto* slid = layout.TopmostWith<Slider>(pixel);
  // Whichever is drawn on top wins when a slider and a button overlap.
  if (slid != nullptr && (hit == nullptr || slid > hit)) {
    holder_ = Holder::Slider;
    held_ = slid->object->ref();
    Slide(layout, pixel);
    return;
  }
  if (hit != nullptr) {
    holder_ = Holder::Button;
    held_ = hit->object->ref();
    overHeld_ = true;
    return;
  }
  // A dim or a panel takes the press itself: the board under an overlay is not played through it.
  if (layout.Blocked(pixel)) return;
  Vec2 world;
  if (!ToWorld(pixel, world)) return;
  holder_ = Holder::World;
  runtime_.QueuePress(world);
}

void PointerLayer::Move(Vec2 pixel) {
  if (!down_) return;
  if (holder_ == Holder::Slider) Slide(Layout(), pixel);
  if (holder_ != Holder::Button) return;
  // Sliding off a held button shows it let go, as lifting the finger there will not tap it.
  const Object* target = held_.get();
  const UiLayout layout = Layout();
  const auto* element = target != nullptr ? layout.Find(*target) : nullptr;
  overHeld_ = element != nullptr && element->rect.Contains(pixel);
}

const Object* PointerLayer::pressedButton() const {
  return down_ && holder_ == Holder::Button && overHeld_ ? held_.get() : nullptr;
}

void PointerLayer::Release(Vec2 pixel) {
  if (!down_) return;
  down_ = false;
  const Holder holder = std::exchange(holder_, Holder::None);
  const ObjectRef held = std::exchange(held_, {});
  if (holder == Holder::World) {
    Vec2 world;
    if (ToWorld(pixel, world)) runtime_.QueueRelease(world);
    return;
  }
  Object* target = held.get();
  if (holder != Holder::Button || target == nullptr) return;
  // A tap counts only if the finger is lifted over the button it went down on.
  const UiLayout layout = Layout();
  const auto* element = layout.Find(*target);
  if (element == nullptr || !element->rect.Contains(pixel)) return;
  Ref<Button> button = target->GetRef<Button>();
  runtime_.QueueAction([button] {
    if (Button* b = button.get()) b->Click();
  });
}

void PointerLayer::Slide(const UiLayout& layout, Vec2 pixel) {
  Object* target = held_.get();
  if (target == nullptr) return;
  const auto* element = layout.Find(*target);
  if (element == nullptr || element->rect.width <= 0.0f) return;
  const float t = std::clamp((pixel.x - element->rect.x) / element->rect.width, 0.0f, 1.0f);
  Ref<Slider> slider = target->GetRef<Slider>();
  runtime_.QueueAction([slider, t] {
    if (Slider* s = slider.get()) s->SetValue(s->minValue + (s->maxValue - s->minValue) * t);
  });
}

}  // namespace m3
