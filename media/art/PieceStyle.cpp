#include "media/art/PieceStyle.h"

#include <array>
#include <string_view>

namespace m3::art {
namespace {

struct NamedStyle {
  std::string_view tag;
  PieceStyle style;
};

// Hues spread round the wheel and paired with outlines, so each piece is told apart by either.
constexpr std::array<NamedStyle, 7> kNamed = {{
    {"Red", {{222, 52, 52, 255}, PieceShape::Circle}},
    {"Blue", {{42, 112, 232, 255}, PieceShape::Square}},
    {"Green", {{56, 178, 72, 255}, PieceShape::Diamond}},
    {"Yellow", {{246, 204, 38, 255}, PieceShape::Triangle}},
    {"Purple", {{152, 72, 206, 255}, PieceShape::Hexagon}},
    {"Orange", {{240, 116, 24, 255}, PieceShape::Star}},
    {"Teal", {{32, 184, 176, 255}, PieceShape::Heart}},
}};

}  // namespace

std::uint32_t StableHash(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Stir the bits so that short tags differing in one letter still land far apart.
  hash ^= hash >> 16;
  hash *= 0x85ebca6bu;
  hash ^= hash >> 13;
  hash *= 0xc2b2ae35u;
  hash ^= hash >> 16;
  return hash;
}

Rgba HueColour(int degrees) {
  degrees = ((degrees % 360) + 360) % 360;
  // Brightness 230 and saturation 75 %, as whole numbers.
  constexpr int kHigh = 230;
  constexpr int kLow = 58;
  int sector = degrees / 60;
  int rise = kLow + (kHigh - kLow) * (degrees % 60) / 60;
  int fall = kHigh - (kHigh - kLow) * (degrees % 60) / 60;
  switch (sector) {
    case 0:
      return {kHigh, rise, kLow, 255};
    case 1:
      return {fall, kHigh, kLow, 255};
    case 2:
      return {kLow, kHigh, rise, 255};
    case 3:
      return {kLow, fall, kHigh, 255};
    case 4:
      return {rise, kLow, kHigh, 255};
    default:
      return {kHigh, kLow, fall, 255};
  }
}

PieceStyle StyleForTag(const std::string& tag) {
  for (const NamedStyle& named : kNamed) {
    if (named.tag == tag) return named.style;
  }
  std::uint32_t hash = StableHash(tag);
  PieceStyle style;
  style.colour = HueColour(static_cast<int>(hash % 360));
  // Only outlines none of the named colours use, so an eighth colour next to the seven still
  // stands out by shape.
  constexpr std::uint32_t kExtraShapes = kPieceShapeCount - kNamedShapeCount;
  style.shape = static_cast<PieceShape>(kNamedShapeCount + (hash >> 16) % kExtraShapes);
  return style;
}

}  // namespace m3::art
