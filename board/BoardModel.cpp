#include "board/BoardModel.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/BoardText.h"
#include "platform/Random.h"
#include "platform/Tag.h"

namespace m3 {

BoardModel::BoardModel(int w, int h)
    : width(w > 0 && h > 0 ? w : 0),
      height(w > 0 && h > 0 ? h : 0),
      colours(static_cast<std::size_t>(width * height), 0),
      bombs(colours.size(), 0),
      matched(colours.size(), 0),
      headedColumn(colours.size(), 0),
      headedRow(colours.size(), 0),
      blank(colours.size(), 0),
      breakable(colours.size(), 0),
      lock(colours.size(), 0),
      concrete(colours.size(), 0),
      slime(colours.size(), 0) {
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r) {
      headedColumn[static_cast<std::size_t>(Cell(c, r))] = c;
      headedRow[static_cast<std::size_t>(Cell(c, r))] = r;
    }
  }
}

std::optional<BoardModel> BoardModel::FromText(const std::vector<std::string>& rows) {
  const BoardTextResult parsed = ParseBoardText(rows);
  if (!parsed.preset) return std::nullopt;
  const Grid<PresetCell>& cells = parsed.preset->cells;
  BoardModel model(cells.width(), cells.height());
  auto hitPoints = [](const PresetObstacle& obstacle) {
    return obstacle.present ? obstacle.hitPoints.value_or(1) : 0;
  };
  for (int c = 0; c < model.width; ++c) {
    for (int r = 0; r < model.height; ++r) {
      const PresetCell& given = cells(c, r);
      const auto at = static_cast<std::size_t>(model.Cell(c, r));
      model.blank[at] = given.blank ? 1 : 0;
      model.breakable[at] = hitPoints(given.breakable);
      model.lock[at] = hitPoints(given.lock);
      model.concrete[at] = hitPoints(given.concrete);
      model.slime[at] = hitPoints(given.slime);
      if (!given.piece) continue;
      model.colours[at] = Tag(*given.piece).id() + 1;
      switch (given.bomb) {
        case BombKind::Row:
          model.bombs[at] = kRowBomb;
          break;
        case BombKind::Column:
          model.bombs[at] = kColumnBomb;
          break;
        case BombKind::Adjacent:
          model.bombs[at] = kAdjacentBomb;
          break;
        case BombKind::Color:
          model.bombs[at] = kColorBomb;
          model.colours[at] = Tag("Color Bomb").id() + 1;
          break;
        case BombKind::None:
          break;
      }
    }
  }
  return model;
}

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

bool BoardModel::LinesUpAt(int column, int row, std::uint32_t colour) const {
  if (colour == 0) return false;
  auto holds = [&](int c, int r) { return Contains(c, r) && ColourAt(c, r) == colour; };
  if (column >= 2 && holds(column - 1, row) && holds(column - 2, row)) return true;
  return row >= 2 && holds(column, row - 1) && holds(column, row - 2);
}

void DealShuffle(const BoardModel& board, const std::vector<std::uint32_t>& deck, Random& random,
                 std::vector<int>& placed) {
  // What the deal has placed so far, the rest as it stood: only the colours are read. Kept
  // between deals, as is what is left of the deck, in deck order.
  thread_local std::vector<std::uint32_t> dealt;
  thread_local std::vector<int> left;
  dealt.assign(board.colours.begin(), board.colours.end());
  left.resize(deck.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  std::size_t count = left.size();
  placed.assign(board.colours.size(), -1);
  // Through plain pointers: the stores below cannot then make the compiler read them again.
  std::uint32_t* dealtAt = dealt.data();
  int* leftAt = left.data();
  int* placedAt = placed.data();
  const std::uint32_t* deckAt = deck.data();
  const std::uint8_t* blank = board.blank.data();
  const int* concrete = board.concrete.data();
  const int* slime = board.slime.data();
  const auto height = static_cast<std::size_t>(board.height);
  std::size_t at = 0;
  for (int column = 0; column < board.width; ++column) {
    for (std::size_t row = 0; row < height; ++row, ++at) {
      if (blank[at] != 0 || concrete[at] != 0 || slime[at] != 0) continue;  // not fillable
      if (count == 0) {
        dealtAt[at] = 0;
        continue;
      }
      // The colours a piece here would end a line of: a pair to its left, a pair below it.
      std::uint32_t besidePair = 0;
      std::uint32_t belowPair = 0;
      if (column >= 2 && dealtAt[at - height] == dealtAt[at - 2 * height]) {
        besidePair = dealtAt[at - height];
      }
      if (row >= 2 && dealtAt[at - 1] == dealtAt[at - 2]) belowPair = dealtAt[at - 1];
      auto linesUp = [&](std::size_t drawn) {
        const std::uint32_t colour = deckAt[leftAt[drawn]];
        return colour != 0 && (colour == besidePair || colour == belowPair);
      };
      const int range = static_cast<int>(count);
      auto drawn = static_cast<std::size_t>(random.Range(0, range, "ShuffleBoard"));
      for (int redraws = 0; linesUp(drawn) && redraws < 100; ++redraws) {
        drawn = static_cast<std::size_t>(random.Range(0, range, "ShuffleBoard"));
      }
      const int index = leftAt[drawn];
      placedAt[at] = index;
      dealtAt[at] = deckAt[index];
      std::memmove(leftAt + drawn, leftAt + drawn + 1, (count - drawn - 1) * sizeof(int));
      --count;
    }
  }
}

std::vector<int> DealShuffle(const BoardModel& board, const std::vector<std::uint32_t>& deck,
                             Random& random) {
  std::vector<int> placed;
  DealShuffle(board, deck, random, placed);
  return placed;
}

}  // namespace m3

namespace m3 {

std::vector<Fall> Collapse(BoardModel& board) {
  std::vector<Fall> falls;
  falls.reserve(board.colours.size());
  std::uint32_t* colour = board.colours.data();
  std::uint8_t* bombs = board.bombs.data();
  int* headedColumn = board.headedColumn.data();
  int* headedRow = board.headedRow.data();
  const std::uint8_t* blank = board.blank.data();
  const int* concrete = board.concrete.data();
  const int* slime = board.slime.data();
  const int height = board.height;
  for (int column = 0; column < board.width; ++column) {
    // The scene's piece registers on its new cell only as it heads there, a frame later: the rest
    // of the pass sees the cell it left empty. The cell it lands on is below every cell the pass
    // still reads, so it may take the piece at once. Between an empty cell and the piece it took,
    // every cell is empty: the next look above starts past that piece.
    const auto bottom = static_cast<std::size_t>(column) * static_cast<std::size_t>(height);
    int lookFrom = 0;
    for (int row = 0; row < height; ++row) {
      const std::size_t to = bottom + static_cast<std::size_t>(row);
      if (colour[to] != 0 || blank[to] != 0 || concrete[to] != 0 || slime[to] != 0) continue;
      int above = std::max(row + 1, lookFrom);
      while (above < height && colour[bottom + static_cast<std::size_t>(above)] == 0) ++above;
      if (above == height) break;  // nothing left above: nothing falls in the rest of the column
      const std::size_t from = bottom + static_cast<std::size_t>(above);
      falls.push_back({column, above, row});
      colour[to] = colour[from];
      bombs[to] = bombs[from];
      headedColumn[to] = column;
      headedRow[to] = row;
      colour[from] = 0;
      bombs[from] = 0;
      lookFrom = above + 1;
    }
  }
  return falls;
}

namespace {

// A draw of a colour index for (column, row) given the colours of the pair to its left and the
// pair below it (0 for none), drawn again, up to 100 times, while it would end either.
int DrawBeside(std::uint32_t besidePair, std::uint32_t belowPair, int column, int row,
               const std::vector<std::uint32_t>& colours, Random& random, const char* site) {
  auto linesUp = [&](int chosen) {
    const std::uint32_t colour = colours[static_cast<std::size_t>(chosen)];
    return colour != 0 && (colour == besidePair || colour == belowPair);
  };
  const int count = static_cast<int>(colours.size());
  int chosen = random.Range(0, count, site, column, row);
  for (int redraws = 0; redraws < 100; ++redraws) {
    if (!linesUp(chosen)) break;
    chosen = random.Range(0, count, site, column, row);
  }
  return chosen;
}

}  // namespace

int DrawColour(const BoardModel& board, int column, int row,
               const std::vector<std::uint32_t>& colours, Random& random, const char* site) {
  // The colours that would end a line here: a pair to the left, a pair below (what LinesUpAt
  // reads, looked at once for every draw).
  auto pair = [&board](int c, int r, int dc, int dr) -> std::uint32_t {
    if (!board.Contains(c - dc, r - dr) || !board.Contains(c - 2 * dc, r - 2 * dr)) return 0;
    const std::uint32_t colour = board.ColourAt(c - dc, r - dr);
    return colour == board.ColourAt(c - 2 * dc, r - 2 * dr) ? colour : 0;
  };
  const std::uint32_t besidePair = column >= 2 ? pair(column, row, 1, 0) : 0;
  const std::uint32_t belowPair = row >= 2 ? pair(column, row, 0, 1) : 0;
  return DrawBeside(besidePair, belowPair, column, row, colours, random, site);
}

std::vector<std::pair<int, int>> Refill(BoardModel& board,
                                        const std::vector<std::uint32_t>& colours, Random& random) {
  std::vector<std::pair<int, int>> made;
  if (colours.empty()) return made;
  made.reserve(board.colours.size());
  // Through plain pointers, as the cells are all on the board.
  std::uint32_t* colour = board.colours.data();
  std::uint8_t* bombs = board.bombs.data();
  const std::uint8_t* blank = board.blank.data();
  const int* concrete = board.concrete.data();
  const int* slime = board.slime.data();
  const auto height = static_cast<std::size_t>(board.height);
  std::size_t at = 0;
  for (int column = 0; column < board.width; ++column) {
    for (std::size_t row = 0; row < height; ++row, ++at) {
      if (colour[at] != 0 || blank[at] != 0 || concrete[at] != 0 || slime[at] != 0) continue;
      std::uint32_t besidePair = 0;
      std::uint32_t belowPair = 0;
      if (column >= 2 && colour[at - height] == colour[at - 2 * height]) {
        besidePair = colour[at - height];
      }
      if (row >= 2 && colour[at - 1] == colour[at - 2]) belowPair = colour[at - 1];
      const int chosen = DrawBeside(besidePair, belowPair, column, static_cast<int>(row), colours,
                                    random, "RefillBoard");
      colour[at] = colours[static_cast<std::size_t>(chosen)];
      bombs[at] = 0;
      made.emplace_back(static_cast<int>(at), chosen);
    }
  }
  return made;
}

}  // namespace m3

namespace m3 {

MatchShape ShapeOfMatches(const std::vector<ListedPiece>& listed) {
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const ListedPiece& p = listed[i];
    int columnCount = 0;
    int rowCount = 0;
    for (std::size_t j = 0; j < listed.size(); ++j) {
      const ListedPiece& q = listed[j];
      if (j == i || q.colour != p.colour) continue;
      if (q.column == p.column) ++columnCount;
      if (q.row == p.row) ++rowCount;
    }
    int type = 0;
    if (rowCount == 4 || columnCount == 4) {
      type = 1;
    } else if (rowCount == 2 && columnCount == 2) {
      type = 2;
    } else if (rowCount == 3 || columnCount == 3) {
      type = 3;
    }
    if (type != 0) return {type, static_cast<int>(i)};
  }
  return {};
}

}  // namespace m3

namespace m3 {

std::pair<int, int> SlimeDirection(const BoardModel& board, int column, int row) {
  auto piece = [&](int c, int r) { return board.Contains(c, r) && board.ColourAt(c, r) != 0; };
  const int width = board.width;
  const int height = board.height;
  if (column >= 1 && column < width - 1 && piece(column + 1, row)) return {1, 0};
  if (column >= 1 && piece(column - 1, row)) return {-1, 0};
  if (row >= 1 && row < height - 1 && piece(column, row + 1)) return {0, 1};
  if (row >= 1 && row < height - 1 && piece(column, row - 1)) return {0, -1};
  return {0, 0};
}

SlimeGrowth GrowSlime(const BoardModel& board, Random& random) {
  SlimeGrowth growth;
  for (int attempt = 1; attempt <= 200; ++attempt) {
    const int column = random.Range(0, board.width - 1, "MakeNewSlime column");
    const int row = random.Range(0, board.height - 1, "MakeNewSlime row");
    if (board.Contains(column, row) &&
        board.slime[static_cast<std::size_t>(board.Cell(column, row))] != 0) {
      const auto [dx, dy] = SlimeDirection(board, column, row);
      growth.log.push_back(Pair(dx, dy));
      if (dx != 0 || dy != 0) {
        growth.cell = board.Cell(column + dx, row + dy);
        growth.log.push_back(std::to_string(column + dx) + ", " + std::to_string(row + dy));
        return growth;
      }
    }
    growth.log.push_back(std::to_string(attempt));
  }
  return growth;
}

}  // namespace m3

namespace m3 {

namespace {

// One hit on the obstacle of `grid` at `cell`, if one stands there.
[[gnu::always_inline]] inline void Hit(std::vector<int>& grid, ObstacleKind kind, int cell,
                                       ClearedPiece& cleared) {
  int& hitPoints = grid[static_cast<std::size_t>(cell)];
  if (hitPoints <= 0) return;
  --hitPoints;  // at 0 the obstacle is gone
  cleared.hits.push_back({kind, cell});
}

[[gnu::always_inline]] inline void HitAround(const BoardModel& board, std::vector<int>& grid,
                                             ObstacleKind kind, int column, int row,
                                             ClearedPiece& cleared) {
  const int cell = board.Cell(column, row);
  if (column > 0) Hit(grid, kind, cell - board.height, cleared);
  if (column < board.width - 1) Hit(grid, kind, cell + board.height, cleared);
  if (row > 0) Hit(grid, kind, cell - 1, cleared);
  if (row < board.height - 1) Hit(grid, kind, cell + 1, cleared);
}

}  // namespace

std::vector<ClearedPiece> ClearMarked(BoardModel& board) {
  std::vector<ClearedPiece> cleared;
  cleared.reserve(24);  // room for most clearings
  for (int column = 0; column < board.width; ++column) {
    for (int row = 0; row < board.height; ++row) {
      const int cell = board.Cell(column, row);
      const auto at = static_cast<std::size_t>(cell);
      if (board.colours[at] == 0 || board.matched[at] == 0) continue;
      ClearedPiece piece{cell, {}};
      Hit(board.breakable, ObstacleKind::Breakable, cell, piece);
      Hit(board.lock, ObstacleKind::Lock, cell, piece);
      HitAround(board, board.concrete, ObstacleKind::Concrete, column, row, piece);
      HitAround(board, board.slime, ObstacleKind::Slime, column, row, piece);
      board.colours[at] = 0;
      board.bombs[at] = 0;
      board.matched[at] = 0;
      cleared.push_back(std::move(piece));
    }
  }
  return cleared;
}

}  // namespace m3
