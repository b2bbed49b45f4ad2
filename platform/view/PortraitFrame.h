#pragma once

#include "platform/Runtime.h"
#include "platform/Vec2.h"

namespace m3 {

// Where the game stands in its window. The game is made for a phone held upright: a window wider
// than it is tall shows it in a centred frame of the window's height and 9/16 of that in width,
// with plain bars at the sides. Any other window, a tablet's or a square one included, is the
// frame itself. The game's screen is the frame: camera fitting and the interface scalers see its
// size, and pointer positions are counted from its corner.
struct PortraitFrame {
  int x = 0;  // window pixels from the left and top edges
  int y = 0;
  int width = 1;
  int height = 1;

  [[nodiscard]] static PortraitFrame In(ScreenSize window);
  [[nodiscard]] ScreenSize size() const { return {width, height}; }
  // A position in window pixels as the game counts it, from the frame's top-left corner.
  [[nodiscard]] Vec2 FromWindow(Vec2 pixel) const {
    return {pixel.x - static_cast<float>(x), pixel.y - static_cast<float>(y)};
  }
};

}  // namespace m3
