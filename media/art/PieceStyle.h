#pragma once

#include <cstdint>
#include <string>

#include "media/art/Raster.h"

namespace m3::art {

enum class PieceShape {
  Circle,
  Square,
  Diamond,
  Triangle,
  Hexagon,
  Star,
  Heart,
  // Only for colour tags beyond the seven named ones, so they still differ in outline.
  Pentagon,
  Cross,
  Octagon,
  Drop,
};
inline constexpr int kPieceShapeCount = 11;
inline constexpr int kNamedShapeCount = 7;

struct PieceStyle {
  Rgba colour;
  PieceShape shape = PieceShape::Circle;
};

// The look of a colour tag. The seven named colours have fixed looks; any other tag gets a hue
// and one of the remaining shapes from a hash of its letters, the same on every run and machine.
PieceStyle StyleForTag(const std::string& tag);

// FNV-1a over the bytes of the text, its bits stirred at the end.
std::uint32_t StableHash(const std::string& text);

// A hue in degrees (0 ... 359) at fixed saturation and brightness.
Rgba HueColour(int degrees);

}  // namespace m3::art
