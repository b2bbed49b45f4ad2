#pragma once

#include "platform/Component.h"

namespace m3 {

// Keeps its camera's picture at 16:9 by shrinking the viewport, leaving equal bars above and
// below on a narrower screen or left and right on a wider one. Suits a landscape camera; the
// portrait level camera is fitted by CameraScalar instead.
class ControllingCameraAspectScript : public Component {
 public:
  static constexpr float kTargetAspect = 16.0f / 9.0f;

  void Start() override;
};

}  // namespace m3
