#pragma once

#include "platform/Runtime.h"
#include "platform/view/CameraView.h"
#include "platform/view/DrawTarget.h"
#include "platform/view/PanelPoses.h"
#include "platform/view/UiLayout.h"

namespace m3 {

// Draws what the components hold onto any backend's renderer: every shown camera's sprites into
// its viewport, then the interface over the whole screen. It reads presentation state only and
// changes nothing.
class SceneWalk {
 public:
  explicit SceneWalk(DrawTarget& target) : target_(target) {}

  // `pressed`: the button under a finger now, drawn pushed in.
  void Draw(const Runtime& runtime, ScreenSize screen, const PanelPoses& poses,
            const Object* pressed = nullptr);

 private:
  void DrawCamera(const Runtime& runtime, const Camera& camera, ScreenSize screen);
  void DrawSprite(const Sprite& sprite, const CameraView& view);
  void DrawElement(const UiLayout::Element& element, bool pressed);
  void DrawImage(const Image& image, const PixelRect& rect, Color tint, float alpha);
  void DrawLabel(const Label& label, const UiLayout::Element& element);
  void DrawSlider(const Slider& slider, const PixelRect& rect, float alpha);
  void FillRect(const PixelRect& rect, Color color, float alpha);

  DrawTarget& target_;
};

}  // namespace m3
