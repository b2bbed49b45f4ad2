/*
 * Reduces the scene board to one byte of colour per cell, plus a map of swappable cells when some
 * are not, for the move search to read.
 */
#include "board/SearchCells.h"

#include <algorithm>
#include <array>

#include "board/Board.h"
#include "board/Dot.h"

namespace m3 {

SearchCells::SearchCells(const Board& board)
    : width(board.width > 0 && board.height > 0 ? board.width : 0),
      height(board.width > 0 && board.height > 0 ? board.height : 0),
      colours(static_cast<std::size_t>(width * height), 0),
      movable(static_cast<std::size_t>(width * height), 0) {
  std::array<std::uint32_t, 255> tags;  // the tag of colour number i + 1, for the first `known`
  std::size_t known = 0;
  // The colour number of each small tag id met so far (0 for none yet): most tags are small.
  std::array<std::uint8_t, 512> numberOf{};
  bool allMovable = true;
  std::size_t cell = 0;
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r, ++cell) {
      const bool free = !board.blankSpaces(c, r) && !board.lockTiles(c, r) &&
                        !board.concreteTiles(c, r) && !board.slimeTiles(c, r);
      movable[cell] = free ? 1 : 0;
      allMovable = allMovable && free;
      const Dot* piece = board.PieceAt(c, r);
      if (piece == nullptr) continue;
      const std::uint32_t tag = piece->object().tag().id();
      // A small tag met before gets its number straight from the table; new tags and ids of 512 or
      // more take the search below.
      if (tag < numberOf.size() && numberOf[tag] != 0) {
        colours[cell] = numberOf[tag];
        continue;
      }
      const auto end = tags.begin() + static_cast<std::ptrdiff_t>(known);
      auto found = std::find(tags.begin(), end, tag);
      if (found == end) {
        // Numbers 1 to 255 fill the byte beside 0 for no piece. A 256th tag leaves its cell at 0
        // and clears fits, so check fits before relying on the colours.
        if (known == tags.size()) {
          fits = false;
          continue;
        }
        tags[known++] = tag;
      }
      // The third new tag sits at index 2 and becomes colour 3.
      colours[cell] = static_cast<std::uint8_t>(found - tags.begin() + 1);
      if (tag < numberOf.size()) numberOf[tag] = colours[cell];
    }
  }
  if (allMovable) movable.clear();
}

}  // namespace m3
