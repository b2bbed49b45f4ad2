#pragma once

#include "platform/Runtime.h"
#include "platform/Vec2.h"
#include "platform/Widgets.h"

namespace m3 {

// A rectangle in screen pixels, y down from the top edge (the way windows count).
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

// What one camera shows where: world units to screen pixels and back. The viewport is given in
// fractions of the screen counted from the bottom-left corner, as the camera keeps it.
class CameraView {
 public:
  CameraView(const Camera& camera, ScreenSize screen);

  [[nodiscard]] const PixelRect& viewport() const { return viewport_; }
  [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
  [[nodiscard]] Vec2 ToPixel(Vec2 world) const;
  [[nodiscard]] Vec2 ToWorld(Vec2 pixel) const;

 private:
  Vec2 centre_;
  PixelRect viewport_;
  float pixelsPerUnit_ = 1.0f;
};

// The camera that input goes through: the shown one named "Main Camera", else the first shown.
[[nodiscard]] const Camera* MainCamera(const Runtime& runtime);

}  // namespace m3
