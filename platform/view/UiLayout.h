#pragma once

#include <vector>

#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/view/CameraView.h"
#include "platform/view/PanelPoses.h"

namespace m3 {

// The interface laid out on the screen. Elements are placed by their UiRect on a 1080 x 1920
// reference canvas that is scaled to fit the screen and then widened or heightened to fill it, so
// an anchored element keeps to its screen edge on every aspect from 3:4 to 9:21.
class UiLayout {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  struct Element {
    Object* object = nullptr;
    PixelRect rect;         // screen pixels
    float alpha = 1.0f;     // the product of the panel fades above it
    float scale = 1.0f;     // reference pixels to screen pixels, with every scale above it
    bool touchable = true;  // false while it or a panel above it fades away
  };

  UiLayout(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses);

  // Shown elements in drawing order: tree by tree in their roots' sorting order, each tree from
  // its root down, a parent under its children and siblings in the order they were added.
  [[nodiscard]] const std::vector<Element>& elements() const { return elements_; }
  [[nodiscard]] const Element* Find(const Object& object) const;
  // The topmost shown element at this pixel holding a component of kind T, if it is visible and
  // no element that takes touches lies over it.
  template <class T>
  [[nodiscard]] const Element* TopmostWith(Vec2 pixel) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
      if (!Touchable(*it) || !it->rect.Contains(pixel)) continue;
      if (it->object->Get<T>() != nullptr) return &*it;
      if (BlocksTouches(*it)) return nullptr;
    }
    return nullptr;
  }
  // Whether a visible element that takes touches covers this pixel, so it reaches no world below.
  [[nodiscard]] bool Blocked(Vec2 pixel) const;
  [[nodiscard]] float canvasScale() const { return canvasScale_; }

 private:
  // A panel faded almost away no longer catches touches meant for what lies under it.
  static constexpr float kMinimumTouchAlpha = 0.05f;

  struct Frame {
    Vec2 centre;  // reference pixels, y up from the bottom of the canvas
    Vec2 size;
    Vec2 childScale{1.0f, 1.0f};
    float alpha = 1.0f;
    bool touchable = true;
  };
  static bool Touchable(const Element& element) {
    return element.touchable && element.alpha >= kMinimumTouchAlpha;
  }
  const Frame& FrameOf(const Object& object);
  void AddTree(Object& root);
  static bool BlocksTouches(const Element& element);

  const PanelPoses& poses_;
  float canvasScale_ = 1.0f;
  Frame canvas_;
  // By object slot, sized once a layout: a frame allocates nothing per element.
  std::vector<Frame> frames_;
  std::vector<char> framed_;
  std::vector<Element> elements_;
  std::vector<int> index_;  // by object slot: the element's place, or -1
};

}  // namespace m3
