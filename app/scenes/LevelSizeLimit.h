#pragma once

#include <string>

#include "board/Level.h"

namespace m3 {

// A board is one object per cell and more for its pieces and tiles: a level of a million cells
// would exhaust memory before its first frame. No phone shows more than this many cells a side.
inline constexpr int kMostCellsASide = 100;

// The first level of `world` wider or taller than the limit, as "<where>: level N: width: ...",
// or empty when every level fits.
std::string OversizedLevel(const World& world, const std::string& where);

}  // namespace m3
