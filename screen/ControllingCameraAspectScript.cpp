/*
 * Sets the viewport once, at start, so this class does not follow later changes of screen size.
 * Without a camera or a positive screen size the viewport is left alone.
 */
#include "screen/ControllingCameraAspectScript.h"

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace m3 {

void ControllingCameraAspectScript::Start() {
  auto* camera = object().Get<Camera>();
  if (camera == nullptr) return;
  const ScreenSize screen = runtime().screen();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float windowAspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const float r = windowAspect / kTargetAspect;
  // On a 4:3 screen r is 0.75, so the picture takes 0.75 of the height and starts at 0.125.
  if (r < 1.0f) {
    camera->viewport = {0.0f, (1.0f - r) * 0.5f, 1.0f, r};
  } else {
    const float width = 1.0f / r;
    camera->viewport = {(1.0f - width) * 0.5f, 0.0f, width, 1.0f};
  }
}

}  // namespace m3
