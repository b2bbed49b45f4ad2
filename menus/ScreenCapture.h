#pragma once

#include "platform/Component.h"

namespace m3 {

// The screenshot key: "k" saves Screenshot_0, Screenshot_1, ... for as long as the object lives.
class ScreenCapture : public Component {
 public:
  int screenshotCounter = 0;
  bool captureScreenshot = false;

  void Update() override;
};

}  // namespace m3
