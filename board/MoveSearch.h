#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace m3 {

// Which swaps would leave a line of three on the board, answered exactly as a trial swap followed
// by a full-board line test answers them, from one snapshot of the colours (column-major, cell
// `column * height + row`, 0 for no piece; any other number is a colour, so a board holds at
// most 255 colours).
//
// On a board without lines (what the player is handed) and of up to 128 bits with a spare row
// per column, every colour is a bitboard and all swaps are answered at once by shifts: a swap
// makes a line exactly when one of its two pieces lands next to a pair of its colour. Any other
// board (lines already standing, a bigger board, many colours) is answered swap by swap from the
// lines through the two cells. Both give the same answers; tests hold them to literal trial swaps.
class MoveSearch {
 public:
  struct Swap {
    int column;
    int row;
    int dx;
    int dy;
  };

  // `colours` must outlive the search. `movable` (same order, empty for all) marks the cells a
  // player may swap: no lock, concrete, slime or hole.
  MoveSearch(int width, int height, std::span<const std::uint8_t> colours,
             std::span<const std::uint8_t> movable = {});

  // Would swapping (column, row) with (column + dx, row + dy) leave a line anywhere? A swap with
  // an empty or outside cell changes nothing, so it answers whether a line stands already.
  [[nodiscard]] bool SwapMakesLine(int column, int row, int dx, int dy) const;
  // True when no piece can be swapped right or up into a line (the deadlock test).
  [[nodiscard]] bool Deadlocked() const;
  [[nodiscard]] bool LineStands() const { return !masked_ && !lines_.empty(); }
  // The hint search: every piece on a movable cell, once per direction (right, left, up, down)
  // whose swap with a movable neighbour makes a line; column by column, each from row 0 up.
  [[nodiscard]] std::vector<Swap> LineMakingSwaps() const;
  // How many LineMakingSwaps() lists.
  [[nodiscard]] int CountLineMakingSwaps() const;

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

 private:
  using Triple = std::array<int, 3>;  // cell indices of a line
  __extension__ using Mask = unsigned __int128;

  [[nodiscard]] int Index(int column, int row) const { return column * height_ + row; }
  [[nodiscard]] std::uint8_t Colour(int cell) const {
    return colours_[static_cast<std::size_t>(cell)];
  }
  void ListLines();
  bool BuildMasks();
  [[nodiscard]] bool Movable(int column, int row) const {
    return movable_.empty() || movable_[static_cast<std::size_t>(Index(column, row))] != 0;
  }
  template <class Visit>
  void VisitLineMakingSwaps(const Visit& visit) const;
  [[nodiscard]] bool LineAvoiding(int a, int b) const;
  [[nodiscard]] bool LineThrough(int column, int row, int a, int b) const;
  [[nodiscard]] std::uint8_t Swapped(int cell, int a, int b) const {
    return cell == a ? Colour(b) : (cell == b ? Colour(a) : Colour(cell));
  }
  [[nodiscard]] bool MaskBit(const Mask& mask, int column, int row) const {
    return ((mask >> (column * stride_ + row)) & 1) != 0;
  }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;  // bits per column in a mask: the rows and one that stays empty
  std::span<const std::uint8_t> colours_;
  std::span<const std::uint8_t> movable_;
  std::vector<Triple> lines_;  // the lines already on the board
  bool masked_ = false;        // the swap masks below answer every swap
  Mask occupied_ = 0;
  Mask movableMask_ = 0;
  Mask rightMakesLine_ = 0;  // bit of (c, r): swapping it with (c + 1, r) makes a line
  Mask upMakesLine_ = 0;     // bit of (c, r): swapping it with (c, r + 1) makes a line
};

}  // namespace m3
