#pragma once

#include <cstdint>

namespace m3 {

// A picture of 32-bit pixels in memory (any channel order: each byte is worked on by itself).
struct PixelBuffer {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes a row
};

// The part of a stretched picture to make, in the stretched picture's pixels.
struct StretchWindow {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Stretches `source` to `width` x `height` with bilinear filtering and writes only the pixels of
// `window` into `out` (window.width x window.height, `outPitch` bytes a row). The arithmetic is
// the software renderer's own (7-bit fractions, pixel centres, edges held), so any window of the
// stretch comes out byte for byte as the renderer draws that part of the whole: a picture far
// larger than the screen is made only where it shows. The source must be at least 2 x 2.
void StretchLinear(const PixelBuffer& source, int width, int height, const StretchWindow& window,
                   std::uint8_t* out, int outPitch);

}  // namespace m3
