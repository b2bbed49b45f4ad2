#include "board/BoardModel.h"

#include <algorithm>
#include <array>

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

class LineScanner {
 public:
  explicit LineScanner(const BoardModel& board)
      : b_(board),
        markedCells_(board.colours.size(), 0),
        sweptRows_(static_cast<std::size_t>(board.height), 0),
        sweptColumns_(static_cast<std::size_t>(board.width), 0) {}

  LineScan Run() {
    for (int column = 0; column < b_.width; ++column) {
      for (int row = 0; row < b_.height; ++row) {
        const std::uint32_t colour = b_.ColourAt(column, row);
        if (colour == 0) continue;
        if (column > 0 && column < b_.width - 1 && b_.ColourAt(column - 1, row) == colour &&
            b_.ColourAt(column + 1, row) == colour) {
          Line({b_.Cell(column - 1, row), b_.Cell(column, row), b_.Cell(column + 1, row)}, true);
        }
        if (row > 0 && row < b_.height - 1 && b_.ColourAt(column, row + 1) == colour &&
            b_.ColourAt(column, row - 1) == colour) {
          Line({b_.Cell(column, row + 1), b_.Cell(column, row), b_.Cell(column, row - 1)}, false);
        }
      }
    }
    return std::move(scan_);
  }

 private:
  using Three = std::array<int, 3>;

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
  std::vector<std::uint8_t> markedCells_;
  std::vector<std::uint8_t> sweptRows_;
  std::vector<std::uint8_t> sweptColumns_;
};

// Whether some centre in [begin, end) holds a piece with the same colour `step` cells before and
// after it: a line of three, when the range keeps the three in one row or one column. Four
// centres at a time where the build has SSE2, the last four overlapping the ones before.
#if defined(__SSE2__)
class TripleFinder {
 public:
  explicit TripleFinder(const std::uint32_t* colours) : colours_(colours) {}

  void Among(int begin, int end, int step) {
    if (end - begin < 4) {
      for (int at = begin; at < end; ++at) {
        const std::uint32_t colour = colours_[at];
        scalar_ |= colour != 0 && colours_[at - step] == colour && colours_[at + step] == colour;
      }
      return;
    }
    int at = begin;
    for (; at + 4 <= end; at += 4) Four(at, step);
    if (at < end) Four(end - 4, step);
  }
  [[nodiscard]] bool Found() const { return scalar_ || _mm_movemask_epi8(found_) != 0; }

 private:
  [[gnu::always_inline]] void Four(int at, int step) {
    const __m128i centre = Load(at);
    const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(centre, Load(at - step)),
                                       _mm_cmpeq_epi32(centre, Load(at + step)));
    found_ =
        _mm_or_si128(found_, _mm_andnot_si128(_mm_cmpeq_epi32(centre, _mm_setzero_si128()), same));
  }
  [[nodiscard]] __m128i Load(int at) const {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours_ + at));
  }

  const std::uint32_t* colours_;
  __m128i found_ = _mm_setzero_si128();
  bool scalar_ = false;
};
#else
class TripleFinder {
 public:
  explicit TripleFinder(const std::uint32_t* colours) : colours_(colours) {}

  void Among(int begin, int end, int step) {
    for (int at = begin; at < end; ++at) {
      const std::uint32_t colour = colours_[at];
      found_ |= colour != 0 && colours_[at - step] == colour && colours_[at + step] == colour;
    }
  }
  [[nodiscard]] bool Found() const { return found_; }

 private:
  const std::uint32_t* colours_;
  bool found_ = false;
};
#endif

// Most looks find nothing: this tells them apart without building a scanner.
bool LineStands(const BoardModel& board) {
  const int width = board.width;
  const int height = board.height;
  TripleFinder finder(board.colours.data());
  if (width >= 3) finder.Among(height, (width - 1) * height, height);
  if (height >= 3) {
    for (int column = 0; column < width; ++column) {
      finder.Among(column * height + 1, column * height + height - 1, 1);
    }
  }
  return finder.Found();
}

}  // namespace

LineScan ScanForLines(const BoardModel& board) {
  if (!LineStands(board)) return {};
  return LineScanner(board).Run();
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
  const int height = board.height;
  std::size_t at = 0;
  for (int column = 0; column < board.width; ++column) {
    for (int row = 0; row < height; ++row, ++at) {
      if (!board.Fillable(static_cast<int>(at))) continue;
      if (count == 0) {
        dealt[at] = 0;
        continue;
      }
      // The colours a piece here would end a line of: a pair to its left, a pair below it.
      std::uint32_t besidePair = 0;
      std::uint32_t belowPair = 0;
      if (column >= 2) {
        const std::uint32_t one = dealt[at - static_cast<std::size_t>(height)];
        if (one == dealt[at - 2 * static_cast<std::size_t>(height)]) besidePair = one;
      }
      if (row >= 2 && dealt[at - 1] == dealt[at - 2]) belowPair = dealt[at - 1];
      auto linesUp = [&](std::size_t drawn) {
        const std::uint32_t colour = deck[static_cast<std::size_t>(left[drawn])];
        return colour != 0 && (colour == besidePair || colour == belowPair);
      };
      const int range = static_cast<int>(count);
      auto drawn = static_cast<std::size_t>(random.Range(0, range, "ShuffleBoard"));
      for (int redraws = 0; linesUp(drawn) && redraws < 100; ++redraws) {
        drawn = static_cast<std::size_t>(random.Range(0, range, "ShuffleBoard"));
      }
      placed[at] = left[drawn];
      dealt[at] = deck[static_cast<std::size_t>(left[drawn])];
      std::copy(left.begin() + static_cast<std::ptrdiff_t>(drawn + 1),
                left.begin() + static_cast<std::ptrdiff_t>(count),
                left.begin() + static_cast<std::ptrdiff_t>(drawn));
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
  const int height = board.height;
  for (int column = 0; column < board.width; ++column) {
    // The scene's piece registers on its new cell only as it heads there, a frame later: the rest
    // of the pass sees the cell it left empty. The cell it lands on is below every cell the pass
    // still reads, so it may take the piece at once. Between an empty cell and the piece it took,
    // every cell is empty: the next look above starts past that piece.
    int lookFrom = 0;
    for (int row = 0; row < height; ++row) {
      const int cell = board.Cell(column, row);
      const auto to = static_cast<std::size_t>(cell);
      if (!board.Fillable(cell) || board.colours[to] != 0) continue;
      int above = std::max(row + 1, lookFrom);
      while (above < height && board.colours[static_cast<std::size_t>(cell + above - row)] == 0) {
        ++above;
      }
      if (above == height) break;  // nothing left above: nothing falls in the rest of the column
      const auto from = static_cast<std::size_t>(cell + above - row);
      falls.push_back({column, above, row});
      board.colours[to] = board.colours[from];
      board.bombs[to] = board.bombs[from];
      board.headedColumn[to] = column;
      board.headedRow[to] = row;
      board.colours[from] = 0;
      board.bombs[from] = 0;
      lookFrom = above + 1;
    }
  }
  return falls;
}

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

std::vector<std::pair<int, int>> Refill(BoardModel& board,
                                        const std::vector<std::uint32_t>& colours, Random& random) {
  std::vector<std::pair<int, int>> made;
  if (colours.empty()) return made;
  made.reserve(board.colours.size());
  for (int column = 0; column < board.width; ++column) {
    for (int row = 0; row < board.height; ++row) {
      const int cell = board.Cell(column, row);
      if (!board.Fillable(cell) || board.colours[static_cast<std::size_t>(cell)] != 0) continue;
      const int chosen = DrawColour(board, column, row, colours, random, "RefillBoard");
      board.colours[static_cast<std::size_t>(cell)] = colours[static_cast<std::size_t>(chosen)];
      board.bombs[static_cast<std::size_t>(cell)] = 0;
      made.emplace_back(cell, chosen);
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
void Hit(std::vector<int>& grid, ObstacleKind kind, int cell, ClearedPiece& cleared) {
  int& hitPoints = grid[static_cast<std::size_t>(cell)];
  if (hitPoints <= 0) return;
  --hitPoints;  // at 0 the obstacle is gone
  cleared.hits.push_back({kind, cell});
}

void HitAround(const BoardModel& board, std::vector<int>& grid, ObstacleKind kind, int column,
               int row, ClearedPiece& cleared) {
  const int cell = board.Cell(column, row);
  if (column > 0) Hit(grid, kind, cell - board.height, cleared);
  if (column < board.width - 1) Hit(grid, kind, cell + board.height, cleared);
  if (row > 0) Hit(grid, kind, cell - 1, cleared);
  if (row < board.height - 1) Hit(grid, kind, cell + 1, cleared);
}

}  // namespace

std::vector<ClearedPiece> ClearMarked(BoardModel& board) {
  std::vector<ClearedPiece> cleared;
  std::size_t marked = 0;
  for (std::size_t at = 0; at < board.colours.size(); ++at) {
    marked += board.colours[at] != 0 && board.matched[at] != 0 ? 1 : 0;
  }
  cleared.reserve(marked);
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
