#include "flow/LevelEntry.h"

#include "board/Board.h"

namespace m3 {

Level* CurrentLevelEntry(const Board& board) {
  if (!board.world) return nullptr;
  const auto& levels = board.world->levels;
  // A negative index never names an entry.
  if (board.level < 0 || static_cast<std::size_t>(board.level) >= levels.size()) return nullptr;
  const auto& entry = levels[static_cast<std::size_t>(board.level)];
  return entry ? &*entry : nullptr;
}

}  // namespace m3
