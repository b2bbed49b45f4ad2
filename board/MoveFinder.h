#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace m3 {

class Board;

// Answers "would swapping this cell with its neighbour leave a line of three on the board?"
// exactly as a trial swap followed by a full-board line test does, from one snapshot of the
// grid's colours: the lines already on the board are listed once, and a swap only needs the
// lines through its two cells. The hint search and the deadlock test ask this up to four times
// per cell, so the board's size no longer multiplies into every question.
class MoveFinder {
 public:
  explicit MoveFinder(const Board& board);

  // The answer of Board::SwitchAndCheck(column, row, (dx, dy)) on the grid as snapshotted.
  [[nodiscard]] bool SwapMakesLine(int column, int row, int dx, int dy) const;

 private:
  using Triple = std::array<int, 3>;  // cell indices of a line
  [[nodiscard]] int Index(int column, int row) const { return column * height_ + row; }
  [[nodiscard]] bool LineAvoiding(int a, int b) const;
  [[nodiscard]] bool LineThrough(int column, int row, int a, int b) const;
  [[nodiscard]] std::uint32_t Swapped(int cell, int a, int b) const {
    return cell == a ? colours_[b] : (cell == b ? colours_[a] : colours_[cell]);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> colours_;  // tag id + 1 of each cell's piece, 0 for none
  std::vector<Triple> lines_;           // the lines already on the board
};

}  // namespace m3
