#include "platform/view/PortraitFrame.h"

#include <algorithm>

namespace m3 {

PortraitFrame PortraitFrame::In(ScreenSize window) {
  const int w = std::max(1, window.width);
  const int h = std::max(1, window.height);
  if (w <= h) return {0, 0, w, h};
  // Rounded to the nearest pixel: 540 high gives 304 wide.
  const int width = std::clamp(static_cast<int>((static_cast<long long>(h) * 9 + 8) / 16), 1, w);
  return {(w - width) / 2, 0, width, h};
}

}  // namespace m3
