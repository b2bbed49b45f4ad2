/*
 * Copies a board's colours once, then answers from that copy whether swapping two cells would
 * leave a line of three. The constructor also lists the lines already standing, and SwapMakesLine
 * combines that list with a look at the lines through both swapped cells. Later changes to the
 * board do not reach the copy.
 */
#include "board/MoveFinder.h"

#include "board/Board.h"
#include "board/Dot.h"

namespace m3 {

MoveFinder::MoveFinder(const Board& board)
    : width_(board.width),
      height_(board.height),
      colours_(static_cast<std::size_t>(width_ > 0 && height_ > 0 ? width_ * height_ : 0), 0) {
  for (int c = 0; c < width_; ++c) {
    for (int r = 0; r < height_; ++r) {
      if (const Dot* piece = board.PieceAt(c, r)) {
        // The added 1 keeps a piece whose tag id is 0 apart from an empty cell.
        colours_[static_cast<std::size_t>(Index(c, r))] = piece->object().tag().id() + 1;
      }
    }
  }
  auto same = [&](int a, int b, int c) {
    const std::uint32_t colour = colours_[static_cast<std::size_t>(a)];
    return colour != 0 && colours_[static_cast<std::size_t>(b)] == colour &&
           colours_[static_cast<std::size_t>(c)] == colour;
  };
  // Runs after the copy is complete because each cell looks right and up; a run of four gives two
  // overlapping triples.
  for (int c = 0; c < width_; ++c) {
    for (int r = 0; r < height_; ++r) {
      if (c < width_ - 2 && same(Index(c, r), Index(c + 1, r), Index(c + 2, r))) {
        lines_.push_back({Index(c, r), Index(c + 1, r), Index(c + 2, r)});
      }
      if (r < height_ - 2 && same(Index(c, r), Index(c, r + 1), Index(c, r + 2))) {
        lines_.push_back({Index(c, r), Index(c, r + 1), Index(c, r + 2)});
      }
    }
  }
}

// A standing line that uses neither swapped cell survives the swap, whatever colours move.
bool MoveFinder::LineAvoiding(int a, int b) const {
  for (const Triple& line : lines_) {
    bool touches = false;
    for (int cell : line) touches = touches || cell == a || cell == b;
    if (!touches) return true;
  }
  return false;
}

bool MoveFinder::LineThrough(int column, int row, int a, int b) const {
  auto same = [&](int x, int y, int z) {
    const std::uint32_t colour = Swapped(x, a, b);
    return colour != 0 && Swapped(y, a, b) == colour && Swapped(z, a, b) == colour;
  };
  // Three windows can hold this column: for column 4 they start at 2, 3 and 4.
  for (int start = column - 2; start <= column; ++start) {
    if (start < 0 || start + 2 >= width_) continue;
    if (same(Index(start, row), Index(start + 1, row), Index(start + 2, row))) return true;
  }
  for (int start = row - 2; start <= row; ++start) {
    if (start < 0 || start + 2 >= height_) continue;
    if (same(Index(column, start), Index(column, start + 1), Index(column, start + 2))) {
      return true;
    }
  }
  return false;
}

bool MoveFinder::SwapMakesLine(int column, int row, int dx, int dy) const {
  const int tc = column + dx;
  const int tr = row + dy;
  const bool inside = tc >= 0 && tr >= 0 && tc < width_ && tr < height_;
  // A trial swap towards an empty cell changes nothing: the answer is the board as it is.
  if (!inside || colours_[static_cast<std::size_t>(Index(tc, tr))] == 0) return !lines_.empty();
  const int a = Index(column, row);
  const int b = Index(tc, tr);
  // Both cells receive a new colour, so a new line may pass through either one.
  return LineAvoiding(a, b) || LineThrough(column, row, a, b) || LineThrough(tc, tr, a, b);
}

}  // namespace m3
