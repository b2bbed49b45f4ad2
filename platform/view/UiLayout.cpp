/*
 * Turns the object tree into a flat list of screen rectangles in drawing order. The constructor
 * sizes the canvas and the per-slot tables, sorts the roots and walks each tree; every element's
 * frame is worked out from its nearest ancestor with a rect, and only then turned into screen
 * pixels. The result is a snapshot holding plain object pointers, so it has to be built again once
 * objects or poses change.
 */
#include "platform/view/UiLayout.h"

#include <algorithm>

namespace m3 {
namespace {

int RootOrder(const Object& root) {
  const UiRect* rect = root.Get<UiRect>();
  return rect != nullptr ? rect->sortingOrder : 0;
}

}  // namespace

UiLayout::UiLayout(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses)
    : poses_(poses) {
  // At least one pixel, so the scale is never zero and the divisions below stay finite.
  const auto w = static_cast<float>(std::max(1, screen.width));
  const auto h = static_cast<float>(std::max(1, screen.height));
  // The tighter side decides. A 1536 x 2048 screen gives min(1.42, 1.07) = 1.07, so the canvas
  // becomes 1440 x 1920: full height, extra width.
  canvasScale_ = std::min(w / kReferenceWidth, h / kReferenceHeight);
  canvas_.size = {w / canvasScale_, h / canvasScale_};
  canvas_.centre = canvas_.size * 0.5f;
  std::size_t slots = 0;
  for (const auto& o : runtime.objects()) {
    slots = std::max<std::size_t>(slots, o->handle().index + 1u);
  }
  // Sized for the highest slot before any frame is made: FrameOf hands out references into this
  // vector, which a later resize would invalidate.
  frames_.resize(slots);
  framed_.assign(slots, 0);
  index_.assign(slots, -1);
  elements_.reserve(runtime.objects().size());
  std::vector<Object*> roots;
  roots.reserve(runtime.objects().size());
  for (const auto& o : runtime.objects()) {
    if (o->parent() == nullptr) roots.push_back(o.get());
  }
  // Drawing follows the hierarchy, not the moment an element was made: items added to a bar
  // later (goals, scores) stay at the bar's depth, under the overlays built after it.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Object* a, const Object* b) { return RootOrder(*a) < RootOrder(*b); });
  for (Object* root : roots) AddTree(*root);
}

void UiLayout::AddTree(Object& o) {
  // Leaving here drops the whole subtree, while an object that merely lacks a rect still has its
  // children visited.
  if (o.destroyPending() || !o.activeInHierarchy()) return;
  if (o.Get<UiRect>() != nullptr) {
    const Frame& f = FrameOf(o);
    Element e;
    e.object = &o;
    // Frames have y pointing up from the bottom and rectangles are measured from the top. On a
    // canvas 1920 high, a centre at 1820 with height 100 has its upper edge at 1870, so the top is
    // 50 before scaling.
    e.rect = {(f.centre.x - f.size.x * 0.5f) * canvasScale_,
              (canvas_.size.y - (f.centre.y + f.size.y * 0.5f)) * canvasScale_,
              f.size.x * canvasScale_, f.size.y * canvasScale_};
    e.alpha = f.alpha;
    e.touchable = f.touchable;
    e.scale = canvasScale_ * f.childScale.y;
    index_[o.handle().index] = static_cast<int>(elements_.size());
    elements_.push_back(e);
  }
  o.ForEachChild([this](Object& child) { AddTree(child); });
}

bool UiLayout::BlocksTouches(const Element& element) {
  const UiRect* rect = element.object->Get<UiRect>();
  return rect != nullptr && rect->blocksTouches;
}

bool UiLayout::Blocked(Vec2 pixel) const {
  return std::any_of(elements_.begin(), elements_.end(), [pixel](const Element& e) {
    return Touchable(e) && e.rect.Contains(pixel) && BlocksTouches(e);
  });
}

// Computes each frame once per layout, recursing up through the ancestors and keeping the result
// by slot.
const UiLayout::Frame& UiLayout::FrameOf(const Object& object) {
  const std::uint32_t slot = object.handle().index;
  if (framed_[slot] != 0) return frames_[slot];
  const Frame* parent = &canvas_;
  // Ancestors without a rect are passed over, so their scale and pose do not count.
  for (const Object* p = object.parent(); p != nullptr; p = p->parent()) {
    if (p->Get<UiRect>() != nullptr) {
      parent = &FrameOf(*p);
      break;
    }
  }
  static const UiRect kNoRect;  // only elements with a rect are laid out; this keeps it total
  const UiRect* own = object.Get<UiRect>();
  const UiRect& r = own != nullptr ? *own : kNoRect;
  const PanelPoses::Current pose = poses_.Of(object);
  const Vec2 local = object.localScale();
  const Vec2 scale{r.scale * local.x * pose.scale, r.scale * local.y * pose.scale};
  const Vec2 lower = parent->centre - parent->size * 0.5f;
  Frame f;
  // The offset follows the parent's scale, not the element's own. With anchor 1 in a 1080 wide
  // parent and offset -60 at scale 1, the centre lies at 1020.
  f.centre = {
      lower.x + r.anchor.x * parent->size.x + (r.offset.x + pose.offset.x) * parent->childScale.x,
      lower.y + r.anchor.y * parent->size.y + (r.offset.y + pose.offset.y) * parent->childScale.y};
  f.childScale = {parent->childScale.x * scale.x, parent->childScale.y * scale.y};
  f.size = {r.size.x * f.childScale.x, r.size.y * f.childScale.y};
  // Anchor, offset, size and own scale do not shape a stretched element, though its scale still
  // reaches its children through childScale.
  if (r.stretch) {
    f.centre = parent->centre + pose.offset * parent->childScale.y;
    f.size = parent->size;
  }
  f.alpha = parent->alpha * pose.alpha;
  f.touchable = parent->touchable && !pose.leaving;
  frames_[slot] = f;
  framed_[slot] = 1;
  return frames_[slot];
}

const UiLayout::Element* UiLayout::Find(const Object& object) const {
  const std::uint32_t slot = object.handle().index;
  if (slot >= index_.size() || index_[slot] < 0) return nullptr;
  const Element& element = elements_[static_cast<std::size_t>(index_[slot])];
  // The slot may belong to a different object than the one laid out, so the pointer is compared
  // too.
  return element.object == &object ? &element : nullptr;
}

}  // namespace m3
