#include "board/SearchCells.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Dot.h"

namespace m3 {

SearchCells::SearchCells(const Board& board)
    : width(board.width > 0 && board.height > 0 ? board.width : 0),
      height(board.width > 0 && board.height > 0 ? board.height : 0),
      colours(static_cast<std::size_t>(width * height), 0),
      movable(static_cast<std::size_t>(width * height), 0) {
  std::vector<std::uint32_t> tags;  // the tag of colour number i + 1
  bool allMovable = true;
  std::size_t cell = 0;
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r, ++cell) {
      const bool free = !board.lockTiles(c, r) && !board.concreteTiles(c, r) &&
                        !board.slimeTiles(c, r) && !board.blankSpaces(c, r);
      movable[cell] = free ? 1 : 0;
      allMovable = allMovable && free;
      const Dot* piece = board.PieceAt(c, r);
      if (piece == nullptr) continue;
      const std::uint32_t tag = piece->object().tag().id();
      auto known = std::find(tags.begin(), tags.end(), tag);
      if (known == tags.end()) {
        if (tags.size() == 255) {
          fits = false;
          continue;
        }
        known = tags.insert(tags.end(), tag);
      }
      colours[cell] = static_cast<std::uint8_t>(known - tags.begin() + 1);
    }
  }
  if (allMovable) movable.clear();
}

}  // namespace m3
