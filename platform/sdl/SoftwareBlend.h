#pragma once

#include <cstdint>

#include "platform/Color.h"

namespace m3 {

// 32-bit pixels in memory, channels in the bytes R, G, B, A (SDL's RGBA32).
struct RgbaPixels {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes a row
};

// The software renderer's blends, done as it does them, byte for byte, but at the speed of a
// loop the compiler can see through: its own code for these divides per channel and pixel.
//
// `source` blended over `target` at (x, y), every source pixel landing inside the target (the
// caller cuts it to the clip), tinted and faded by `tint`: each colour times the tint's,
// alpha times the tint's alpha, then over what is there.
void BlendTinted(const RgbaPixels& source, int x, int y, Color tint, const RgbaPixels& target);
// `source` blended over `target` untinted.
void BlendPlain(const RgbaPixels& source, int x, int y, const RgbaPixels& target);
// `color` blended over a rectangle of `target` inside it.
void BlendFill(int x, int y, int width, int height, Color color, const RgbaPixels& target);

}  // namespace m3
