#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/FindMatches.h"
#include "tests/support/TextBoard.h"

namespace m3 {

using Cells = std::vector<std::pair<int, int>>;

// Starts a scan and runs the frame in which it looks at the board.
inline void Scan(TextBoard& text) {
  text.board().findMatches->FindAllMatches();
  text.Step();
}

inline Cells Listed(TextBoard& text) {
  Cells cells;
  for (const auto& entry : text.board().findMatches->currentMatches) {
    cells.emplace_back(entry->column, entry->row);
  }
  return cells;
}

inline Cells Marked(TextBoard& text) {
  Cells cells;
  Board& b = text.board();
  for (int c = 0; c < b.width; ++c) {
    for (int r = 0; r < b.height; ++r) {
      if (const Dot* d = b.PieceAt(c, r); d != nullptr && d->isMatched) cells.emplace_back(c, r);
    }
  }
  return cells;
}

// Makes the piece on (column, row) the swiped one, with its partner and swipe angle.
inline void Swiped(TextBoard& text, int column, int row, float angle, std::pair<int, int> partner) {
  Dot* piece = text.At(column, row);
  piece->SwipeAngle = angle;
  Dot* other = text.At(partner.first, partner.second);
  piece->otherDot = other != nullptr ? other->object().ref() : ObjectRef();
  text.board().SetCurrentDot(piece);
}

}  // namespace m3
