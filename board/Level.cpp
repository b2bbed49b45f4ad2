/*
 * Translates tile kinds and game states to names, reads tile kinds back, and looks up levels by
 * index.
 */
#include "board/Level.h"

#include <array>

#include "board/GameState.h"

namespace m3 {

namespace {
// Indexed by the numeric value of TileKind, so the order must follow the enum: Lock is 2 and sits
// third.
constexpr std::array<const char*, 6> kTileKindNames = {"Breakable", "Blank", "Lock",
                                                       "Concrete",  "Slime", "Normal"};
constexpr std::array<const char*, 5> kGameStateNames = {"wait", "move", "win", "lose", "pause"};
}  // namespace

const char* TileKindName(TileKind kind) { return kTileKindNames.at(static_cast<int>(kind)); }

// The match is exact and case-sensitive; "Slime" is found at 4, giving TileKind::Slime.
std::optional<TileKind> TileKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTileKindNames.size(); ++i) {
    if (name == kTileKindNames[i]) return static_cast<TileKind>(i);
  }
  return std::nullopt;
}

const char* GameStateName(GameState state) { return kGameStateNames.at(static_cast<int>(state)); }

// The list keeps ownership of the level returned.
Level* World::At(int index) const {
  // A negative index (a damaged "Current Level") must never be used to index the list.
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) return nullptr;
  return levels[static_cast<std::size_t>(index)].get();
}

}  // namespace m3
