#pragma once

#include <cstdint>
#include <vector>

#include "board/MoveSearch.h"

namespace m3 {

class Board;

// The scene board's grids as the move search reads them: each cell's colour (a number per piece
// tag, in the order the tags first appear; 0 for no piece) and, when some cell may not be
// swapped (a lock, concrete, slime or a hole), which cells may.
struct SearchCells {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;
  std::vector<std::uint8_t> movable;  // empty: every cell
  bool fits = true;                   // false for a board of more than 255 piece tags

  explicit SearchCells(const Board& board);
  [[nodiscard]] MoveSearch Search() const { return MoveSearch(width, height, colours, movable); }
};

}  // namespace m3
