/*
 * Checks "k" on each Update and, on a press, saves a numbered screenshot, then advances the number
 * and logs the name.
 */
#include "menus/ScreenCapture.h"

#include <string>

#include "platform/Runtime.h"

namespace m3 {

void ScreenCapture::Update() {
  captureScreenshot = runtime().KeyPressed("k");
  if (!captureScreenshot) return;
  const std::string name = "Screenshot_" + std::to_string(screenshotCounter);
  runtime().system().SaveScreenshot(name);
  ++screenshotCounter;
  runtime().log().Info(name);
}

}  // namespace m3
