#include "platform/sdl/SoftwareBlend.h"

#include <array>

namespace m3 {
namespace {

constexpr unsigned Div255(unsigned v) { return v / 255u; }

}  // namespace

void BlendTinted(const RgbaPixels& source, int x, int y, Color tint, const RgbaPixels& target) {
  for (int row = 0; row < source.height; ++row) {
    const std::uint8_t* s = source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch;
    std::uint8_t* d = target.pixels + static_cast<std::ptrdiff_t>(y + row) * target.pitch + x * 4;
    for (int i = 0; i < source.width; ++i, s += 4, d += 4) {
      unsigned r = Div255(s[0] * unsigned{tint.r});
      unsigned g = Div255(s[1] * unsigned{tint.g});
      unsigned b = Div255(s[2] * unsigned{tint.b});
      const unsigned a = Div255(s[3] * unsigned{tint.a});
      if (a < 255) {
        r = Div255(r * a);
        g = Div255(g * a);
        b = Div255(b * a);
      }
      const unsigned keep = 255 - a;
      d[0] = static_cast<std::uint8_t>(r + Div255(keep * d[0]));
      d[1] = static_cast<std::uint8_t>(g + Div255(keep * d[1]));
      d[2] = static_cast<std::uint8_t>(b + Div255(keep * d[2]));
      d[3] = static_cast<std::uint8_t>(a + Div255(keep * d[3]));
    }
  }
}

void BlendFill(int x, int y, int width, int height, Color color, const RgbaPixels& target) {
  // Each channel's new value depends on its old one only: one table a channel.
  const unsigned a = color.a;
  const unsigned keep = 255 - a;
  const unsigned channel[] = {Div255(color.r * a), Div255(color.g * a), Div255(color.b * a), a};
  std::array<std::array<std::uint8_t, 256>, 4> table{};
  for (int c = 0; c < 4; ++c) {
    for (unsigned v = 0; v < 256; ++v) {
      table[c][v] = static_cast<std::uint8_t>(Div255(keep * v) + channel[c]);
    }
  }
  for (int row = 0; row < height; ++row) {
    std::uint8_t* d = target.pixels + static_cast<std::ptrdiff_t>(y + row) * target.pitch + x * 4;
    for (int i = 0; i < width; ++i, d += 4) {
      d[0] = table[0][d[0]];
      d[1] = table[1][d[1]];
      d[2] = table[2][d[2]];
      d[3] = table[3][d[3]];
    }
  }
}

}  // namespace m3
