/*
 * Fixes one camera's viewport and scale when it is built, then maps points both ways around the
 * viewport's centre, where the camera's position lands; the camera for input is found by walking
 * the runtime's objects.
 */
#include "platform/view/CameraView.h"

namespace m3 {

CameraView::CameraView(const Camera& camera, ScreenSize screen)
    : centre_(camera.object().position()) {
  const auto w = static_cast<float>(screen.width);
  const auto h = static_cast<float>(screen.height);
  const Camera::Rect& v = camera.viewport;
  // The camera counts y from the bottom and pixels count from the top, so the top edge is 1 - y -
  // height: y 0 with height 0.25 on an 800 pixel screen starts at 600.
  viewport_ = {v.x * w, (1.0f - v.y - v.height) * h, v.width * w, v.height * h};
  // A zero or negative size would turn the world inside out; show it as if one unit high.
  const float halfHeight = camera.orthographicSize > 0.0f ? camera.orthographicSize : 0.5f;
  pixelsPerUnit_ = viewport_.height / (2.0f * halfHeight);
}

Vec2 CameraView::ToPixel(Vec2 world) const {
  const float cx = viewport_.x + viewport_.width * 0.5f;
  const float cy = viewport_.y + viewport_.height * 0.5f;
  return {cx + (world.x - centre_.x) * pixelsPerUnit_, cy - (world.y - centre_.y) * pixelsPerUnit_};
}

Vec2 CameraView::ToWorld(Vec2 pixel) const {
  const float cx = viewport_.x + viewport_.width * 0.5f;
  const float cy = viewport_.y + viewport_.height * 0.5f;
  // A viewport without height leaves no scale to divide by.
  if (pixelsPerUnit_ <= 0.0f) return centre_;
  return {centre_.x + (pixel.x - cx) / pixelsPerUnit_, centre_.y - (pixel.y - cy) / pixelsPerUnit_};
}

const Camera* MainCamera(const Runtime& runtime) {
  const Camera* first = nullptr;
  for (const auto& o : runtime.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    const auto* camera = o->Get<Camera>();
    if (camera == nullptr) continue;
    if (o->name() == "Main Camera") return camera;
    if (first == nullptr) first = camera;
  }
  return first;
}

}  // namespace m3
