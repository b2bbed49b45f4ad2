// The look for lines on the board model: a quick pass of compares first, then the scan.
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/BoardModel.h"

namespace m3 {

namespace {

// Flags for up to 128 things kept in place, more on the heap.
class Flags {
 public:
  explicit Flags(std::size_t count) {
    if (count > inPlace_.size()) heap_.assign(count, 0);
    data_ = heap_.empty() ? inPlace_.data() : heap_.data();
  }
  Flags(const Flags&) = delete;
  Flags& operator=(const Flags&) = delete;
  std::uint8_t& operator[](std::size_t at) { return data_[at]; }

 private:
  std::array<std::uint8_t, 128> inPlace_{};
  std::vector<std::uint8_t> heap_;
  std::uint8_t* data_;
};

// Boards up to this many cells are looked at four cells at a time first.
constexpr int kQuickCells = 128;

// The centres of the board's lines of three, a flag per cell: lines in a row, lines in a column
// (with room for the last four-wide store).
struct LineCentres {
  std::array<std::uint8_t, kQuickCells + 4> inRow{};
  std::array<std::uint8_t, kQuickCells + 4> inColumn{};
};

class LineScanner {
 public:
  explicit LineScanner(const BoardModel& board)
      : b_(board),
        markedCells_(board.colours.size()),
        sweptRows_(static_cast<std::size_t>(board.height)),
        sweptColumns_(static_cast<std::size_t>(board.width)) {}

  // The same look, visiting only the centres found beforehand, in the same order.
  LineScan RunOn(const LineCentres& centres) {
    scan_.met.reserve(24);
    scan_.marked.reserve(24);
    std::size_t at = 0;
    for (int column = 0; column < b_.width; ++column) {
      for (int row = 0; row < b_.height; ++row, ++at) {
        if (centres.inRow[at] != 0) RowLine(column, row);
        if (centres.inColumn[at] != 0) ColumnLine(column, row);
      }
    }
    return std::move(scan_);
  }

  LineScan Run() {
    for (int column = 0; column < b_.width; ++column) {
      for (int row = 0; row < b_.height; ++row) {
        const std::uint32_t colour = b_.ColourAt(column, row);
        if (colour == 0) continue;
        if (column > 0 && column < b_.width - 1 && b_.ColourAt(column - 1, row) == colour &&
            b_.ColourAt(column + 1, row) == colour) {
          RowLine(column, row);
        }
        if (row > 0 && row < b_.height - 1 && b_.ColourAt(column, row + 1) == colour &&
            b_.ColourAt(column, row - 1) == colour) {
          ColumnLine(column, row);
        }
      }
    }
    return std::move(scan_);
  }

 private:
  using Three = std::array<int, 3>;

  // The line centred on (column, row): a row line is met from the left, a column line from the top.
  void RowLine(int column, int row) {
    Line({b_.Cell(column - 1, row), b_.Cell(column, row), b_.Cell(column + 1, row)}, true);
  }
  void ColumnLine(int column, int row) {
    Line({b_.Cell(column, row + 1), b_.Cell(column, row), b_.Cell(column, row - 1)}, false);
  }

  // A row line sets off row bombs first, a column line column bombs first; then adjacent bombs.
  void Line(const Three& cells, bool inRow) {
    if (inRow) {
      ForBombs(cells, BoardModel::kRowBomb, [&](int cell) { SweepRow(RowOf(cell)); });
      ForBombs(cells, BoardModel::kColumnBomb, [&](int cell) { SweepColumn(ColumnOf(cell)); });
    } else {
      ForBombs(cells, BoardModel::kColumnBomb, [&](int cell) { SweepColumn(ColumnOf(cell)); });
      ForBombs(cells, BoardModel::kRowBomb, [&](int cell) { SweepRow(RowOf(cell)); });
    }
    ForBombs(cells, BoardModel::kAdjacentBomb,
             [&](int cell) { Around(ColumnOf(cell), RowOf(cell)); });
    for (int cell : cells) {
      scan_.met.push_back(cell);
      Mark(cell);
    }
  }

  [[nodiscard]] int ColumnOf(int cell) const {
    return b_.headedColumn[static_cast<std::size_t>(cell)];
  }
  [[nodiscard]] int RowOf(int cell) const { return b_.headedRow[static_cast<std::size_t>(cell)]; }

  template <class SetOff>
  void ForBombs(const Three& cells, std::uint8_t kind, const SetOff& setOff) {
    for (int cell : cells) {
      if ((b_.bombs[static_cast<std::size_t>(cell)] & kind) != 0) setOff(cell);
    }
  }

  void Mark(int cell) {
    if (markedCells_[static_cast<std::size_t>(cell)] != 0) return;
    markedCells_[static_cast<std::size_t>(cell)] = 1;
    scan_.marked.push_back(cell);
  }

  void SweepRow(int row) {
    if (row < 0 || row >= b_.height) return;
    if (sweptRows_[static_cast<std::size_t>(row)] != 0) return;
    sweptRows_[static_cast<std::size_t>(row)] = 1;
    for (int column = 0; column < b_.width; ++column) {
      const int cell = b_.Cell(column, row);
      if (b_.colours[static_cast<std::size_t>(cell)] == 0) continue;
      if ((b_.bombs[static_cast<std::size_t>(cell)] & BoardModel::kColumnBomb) != 0) {
        SweepColumn(column);
      }
      Mark(cell);
    }
  }

  void SweepColumn(int column) {
    if (column < 0 || column >= b_.width) return;
    if (sweptColumns_[static_cast<std::size_t>(column)] != 0) return;
    sweptColumns_[static_cast<std::size_t>(column)] = 1;
    for (int row = 0; row < b_.height; ++row) {
      const int cell = b_.Cell(column, row);
      if (b_.colours[static_cast<std::size_t>(cell)] == 0) continue;
      if ((b_.bombs[static_cast<std::size_t>(cell)] & BoardModel::kRowBomb) != 0) SweepRow(row);
      Mark(cell);
    }
  }

  void Around(int column, int row) {
    for (int c = column - 1; c <= column + 1; ++c) {
      for (int r = row - 1; r <= row + 1; ++r) {
        if (b_.Contains(c, r) && b_.ColourAt(c, r) != 0) Mark(b_.Cell(c, r));
      }
    }
  }

  const BoardModel& b_;
  LineScan scan_;
  Flags markedCells_;
  Flags sweptRows_;
  Flags sweptColumns_;
};

// Which flat cells lie on rows 1 to height - 2, by height: the centres a column line may have.
constexpr int kQuickRows = 16;
using RowMask = std::array<std::uint32_t, kQuickCells + 4>;
constexpr std::array<RowMask, kQuickRows + 1> MakeInnerRows() {
  std::array<RowMask, kQuickRows + 1> made{};
  for (int height = 3; height <= kQuickRows; ++height) {
    for (int at = 0; at < kQuickCells + 4; ++at) {
      const int row = at % height;
      made[static_cast<std::size_t>(height)][static_cast<std::size_t>(at)] =
          row >= 1 && row <= height - 2 ? ~std::uint32_t{0} : 0;
    }
  }
  return made;
}
constexpr std::array<RowMask, kQuickRows + 1> kInnerRows = MakeInnerRows();

// Whether a line of three stands: a piece with the same colour `step` cells before and after it,
// for centres in [begin, end) (and on an inner row, when `inner` is given). With `flags`, each
// centre's flag is set too.
template <bool kInner, bool kFlags>
bool CentresAmong(const std::uint32_t* colours, int begin, int end, int step,
                  const std::uint32_t* inner, std::uint8_t* flags) {
#if defined(__SSE2__)
  if (end - begin >= 4) {
    auto load = [](const std::uint32_t* from) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    };
    __m128i found = _mm_setzero_si128();
    auto four = [&](int at) {
      const __m128i centre = load(colours + at);
      __m128i lined = _mm_and_si128(_mm_cmpeq_epi32(centre, load(colours + at - step)),
                                    _mm_cmpeq_epi32(centre, load(colours + at + step)));
      lined = _mm_andnot_si128(_mm_cmpeq_epi32(centre, _mm_setzero_si128()), lined);
      if constexpr (kInner) lined = _mm_and_si128(lined, load(inner + at));
      found = _mm_or_si128(found, lined);
      if constexpr (kFlags) {
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(lined, lined), lined);
        const auto packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
        std::memcpy(flags + at, &packed, sizeof packed);
      }
    };
    int at = begin;
    for (; at + 4 <= end; at += 4) four(at);
    if (at < end) four(end - 4);  // the last four overlap the ones before
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  bool found = false;
  for (int at = begin; at < end; ++at) {
    const std::uint32_t colour = colours[at];
    const bool lined = colour != 0 && colours[at - step] == colour &&
                       colours[at + step] == colour && (!kInner || inner[at] != 0);
    found = found || lined;
    if (kFlags && lined) flags[at] = 1;
  }
  return found;
}

// The look's first pass on a board of up to kQuickCells cells and kQuickRows rows: whether any
// line stands, and with `centres`, where.
template <bool kFlags>
bool FindCentres(const BoardModel& board, LineCentres* centres) {
  const std::uint32_t* colours = board.colours.data();
  const int width = board.width;
  const int height = board.height;
  const int cells = width * height;
  bool found = false;
  if (width >= 3) {
    found = CentresAmong<false, kFlags>(colours, height, cells - height, height, nullptr,
                                        kFlags ? centres->inRow.data() : nullptr);
  }
  if (height >= 3) {
    found = CentresAmong<true, kFlags>(colours, 1, cells - 1, 1,
                                       kInnerRows[static_cast<std::size_t>(height)].data(),
                                       kFlags ? centres->inColumn.data() : nullptr) ||
            found;
  }
  return found;
}

}  // namespace

LineScan ScanForLines(const BoardModel& board) {
  if (board.colours.size() > kQuickCells || board.height > kQuickRows) {
    return LineScanner(board).Run();
  }
  // Most looks find nothing: they answer from the compares alone.
  if (!FindCentres<false>(board, nullptr)) return {};
  LineCentres centres;
  FindCentres<true>(board, &centres);
  return LineScanner(board).RunOn(centres);
}

}  // namespace m3
