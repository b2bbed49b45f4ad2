/*
 * Checks a world's levels against the longest allowed side and words a message for the first one
 * that exceeds it.
 */
#include "app/scenes/LevelSizeLimit.h"

namespace m3 {

std::string OversizedLevel(const World& world, const std::string& where) {
  for (std::size_t i = 0; i < world.levels.size(); ++i) {
    const Level* level = world.levels[i].get();
    if (level == nullptr) continue;
    // Width is tested first, so 120 by 150 is reported as width 120; exactly 100 passes.
    const char* field = level->width > kMostCellsASide    ? "width"
                        : level->height > kMostCellsASide ? "height"
                                                          : nullptr;
    if (field == nullptr) continue;
    const int value = field[0] == 'w' ? level->width : level->height;
    return where + ": level " + std::to_string(i + 1) + ": " + field + ": " +
           std::to_string(value) + " cells is more than " + std::to_string(kMostCellsASide);
  }
  return "";
}

}  // namespace m3
