#include "platform/sdl/SoftwareBlend.h"

#include <array>

namespace m3 {
namespace {

// v / 255 for every v up to 255 x 255, without dividing.
constexpr std::uint32_t Div255(std::uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// The same for two 16-bit lanes of a word at once (bits 0-15 and 16-31), each up to 255 x 255:
// no lane carries into the other.
constexpr std::uint32_t Div255Pair(std::uint32_t v) {
  return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

constexpr std::uint32_t kPairMask = 0x00FF00FFu;

// A pixel's bytes R, G, B, A as a word: R in bits 0-7 ... A in bits 24-31.
std::uint32_t Load(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

void Store(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

using Table = std::array<std::uint8_t, 256>;

Table Times(std::uint32_t factor) {
  Table t{};
  for (std::uint32_t v = 0; v < 256; ++v) t[v] = static_cast<std::uint8_t>(Div255(v * factor));
  return t;
}

}  // namespace

void BlendTinted(const RgbaPixels& source, int x, int y, Color tint, const RgbaPixels& target) {
  const Table red = Times(tint.r);
  const Table green = Times(tint.g);
  const Table blue = Times(tint.b);
  const Table alpha = Times(tint.a);
  for (int row = 0; row < source.height; ++row) {
    const std::uint8_t* s = source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch;
    std::uint8_t* d = target.pixels + static_cast<std::ptrdiff_t>(y + row) * target.pitch + x * 4;
    for (int i = 0; i < source.width; ++i, s += 4, d += 4) {
      const std::uint32_t a = alpha[s[3]];
      if (a == 0) continue;  // nothing of it: what is there stays
      // Tinted, then times its alpha (v x 255 / 255 is v again, so a whole alpha changes
      // nothing), then over what is there, kept by the rest.
      const std::uint32_t rb =
          Div255Pair((std::uint32_t{red[s[0]]} | std::uint32_t{blue[s[2]]} << 16) * a);
      const std::uint32_t ga = Div255(green[s[1]] * a) | a << 16;
      const std::uint32_t keep = 255 - a;
      const std::uint32_t under = Load(d);
      const std::uint32_t keptRb = Div255Pair((under & kPairMask) * keep);
      const std::uint32_t keptGa = Div255Pair(((under >> 8) & kPairMask) * keep);
      Store(d, (rb + keptRb) | (ga + keptGa) << 8);
    }
  }
}

void BlendFill(int x, int y, int width, int height, Color color, const RgbaPixels& target) {
  // Each channel's new value depends on its old one only: one table a channel.
  const std::uint32_t a = color.a;
  const std::uint32_t keep = 255 - a;
  const std::uint32_t add[] = {Div255(color.r * a), Div255(color.g * a), Div255(color.b * a), a};
  std::array<Table, 4> table{};
  for (int c = 0; c < 4; ++c) {
    for (std::uint32_t v = 0; v < 256; ++v) {
      table[c][v] = static_cast<std::uint8_t>(Div255(keep * v) + add[c]);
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
