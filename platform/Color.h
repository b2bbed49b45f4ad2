#pragma once

#include <cstdint>

namespace m3 {

// 8-bit red, green, blue, alpha.
struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  friend bool operator==(Color, Color) = default;
};

}  // namespace m3
