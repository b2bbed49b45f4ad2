#include "media/art/Backgrounds.h"

#include <array>
#include <cstdint>

namespace m3 {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr const char* kPrefix = "ui:background";

struct Rgb {
  int r, g, b;
};

struct Palette {
  Rgb top;
  Rgb bottom;
  Rgb glow;
  std::uint32_t seed;  // places the glows
};

constexpr std::array<Palette, 3> kPalettes = {{
    {{38, 30, 72}, {14, 18, 40}, {120, 90, 200}, 11u},  // dusk
    {{14, 58, 70}, {8, 22, 36}, {60, 170, 170}, 23u},   // deep water
    {{74, 34, 46}, {24, 14, 30}, {220, 120, 90}, 37u},  // ember
}};

// A small fixed generator: the glows sit in the same places on every machine.
struct Lcg {
  std::uint32_t state;
  int Next(int bound) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
  }
};

int Mix(int a, int b, int t, int scale) { return a + (b - a) * t / scale; }

RgbaImage Paint(const Palette& palette) {
  RgbaImage image{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 4)};
  // Base: a vertical gradient.
  for (int y = 0; y < kHeight; ++y) {
    const Rgb c{Mix(palette.top.r, palette.bottom.r, y, kHeight - 1),
                Mix(palette.top.g, palette.bottom.g, y, kHeight - 1),
                Mix(palette.top.b, palette.bottom.b, y, kHeight - 1)};
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
      p[3] = 255;
    }
  }
  // Soft glows: strength falls off with the square of the distance, to nothing at the rim, so
  // there is no edge to see when the picture is stretched.
  Lcg lcg{palette.seed};
  for (int i = 0; i < 7; ++i) {
    const int cx = lcg.Next(kWidth);
    const int cy = lcg.Next(kHeight);
    const int radius = 40 + lcg.Next(80);
    const int strength = 28 + lcg.Next(40);  // out of 255
    const int r2 = radius * radius;
    for (int y = cy - radius; y <= cy + radius; ++y) {
      if (y < 0 || y >= kHeight) continue;
      for (int x = cx - radius; x <= cx + radius; ++x) {
        if (x < 0 || x >= kWidth) continue;
        const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 >= r2) continue;
        const int falloff = (r2 - d2) * 255 / r2;  // 255 at the centre, 0 at the rim
        const int a = strength * falloff * falloff / (255 * 255);
        std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        p[0] = static_cast<std::uint8_t>(Mix(p[0], palette.glow.r, a, 255));
        p[1] = static_cast<std::uint8_t>(Mix(p[1], palette.glow.g, a, 255));
        p[2] = static_cast<std::uint8_t>(Mix(p[2], palette.glow.b, a, 255));
      }
    }
  }
  return image;
}

// 1-based index of a background name, or 0.
std::size_t IndexOf(const std::string& name) {
  const std::string prefix = kPrefix;
  if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const char digit = name.back();
  if (digit < '1' || digit > '0' + static_cast<int>(kPalettes.size())) return 0;
  return static_cast<std::size_t>(digit - '0');
}

}  // namespace

std::vector<std::string> BackgroundPictureNames() {
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= kPalettes.size(); ++i) names.push_back(kPrefix + std::to_string(i));
  return names;
}

bool IsBackgroundPicture(const std::string& name) { return IndexOf(name) != 0; }

RgbaImage MakeBackgroundPicture(const std::string& name) {
  const std::size_t index = IndexOf(name);
  if (index == 0) return {};
  return Paint(kPalettes[index - 1]);
}

}  // namespace m3
