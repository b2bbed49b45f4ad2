#pragma once

#include <cassert>
#include <vector>

namespace m3 {

// A [width, height] array indexed [column, row], column 0 at the left, row 0 at the bottom.
template <class T>
class Grid {
 public:
  Grid() = default;
  Grid(int width, int height)
      : width_(width > 0 ? width : 0),
        height_(height > 0 ? height : 0),
        cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool Contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < width_ && row < height_;
  }
  T& operator()(int column, int row) {
    assert(Contains(column, row));
    return cells_[Index(column, row)].value;
  }
  const T& operator()(int column, int row) const {
    assert(Contains(column, row));
    return cells_[Index(column, row)].value;
  }

 private:
  [[nodiscard]] std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(height_) +
           static_cast<std::size_t>(row);
  }
  int width_ = 0;
  int height_ = 0;
  // Wrapped so that a grid of bool holds real bools (std::vector<bool> hands out proxies).
  struct Cell {
    T value{};
  };
  std::vector<Cell> cells_;
};

}  // namespace m3
