/*
 * Copies a live board into plain cells and plays swaps on that copy, so weighing a swap leaves the
 * game's own pieces alone. A turn exchanges two pieces, marks the cells that clear, lets bombs
 * among them widen the marks, then clears the marked cells and counts what that gives towards the
 * goals. `Play` goes on with falls, refills and further clearings, while `Preview` stops after the
 * first clearing and works on a second copy. The marks are one char per cell, in the same
 * column-by-column order as the cells. Scratch buffers are kept per thread and refilled on every
 * use.
 */
#include "harness/BoardSketch.h"

#include <algorithm>
#include <array>
#include <bit>

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/Dot.h"
#include "flow/GoalManager.h"
#include "harness/SketchColours.h"
#include "harness/SwapPreview.h"

namespace m3 {

namespace {

// A tile that is there counts at least one hit, even when its own count is zero or less, so 0 can
// only mean that there is no tile.
int HitPoints(const TileRef& tile) {
  const BackgroundTile* t = tile.get();
  return t != nullptr ? std::max(1, t->hitPoints) : 0;
}

SketchCell::Bomb BombOf(const Dot& piece) {
  // A piece with several flags set counts as the first kind tested here, colour bomb before the
  // rest.
  if (piece.isColorBomb) return SketchCell::kColour;
  if (piece.isRowBomb) return SketchCell::kRow;
  if (piece.isColumnBomb) return SketchCell::kColumn;
  if (piece.isAdjacentBomb) return SketchCell::kAdjacent;
  return SketchCell::kNone;
}

}  // namespace

BoardSketch BoardSketch::Of(const Board& board, const GoalManager* goals) {
  BoardSketch sketch;
  sketch.width = board.width;
  sketch.height = board.height;
  {
    SketchColours colours(sketch.colours);
    // Repeated tags are kept, so a colour the level lists twice is twice as likely in a refill.
    for (const Template& dealt : board.dots) sketch.dealt.push_back(colours.IndexOf(dealt.tag));
    sketch.cells.resize(static_cast<std::size_t>(board.width * board.height));
    for (int c = 0; c < board.width; ++c) {
      for (int r = 0; r < board.height; ++r) {
        SketchCell& cell = sketch.at(c, r);
        cell.blank = board.blankSpaces(c, r);
        cell.locked = static_cast<bool>(board.lockTiles(c, r));
        cell.breakable = HitPoints(board.breakableTiles(c, r));
        cell.concrete = HitPoints(board.concreteTiles(c, r));
        cell.slime = HitPoints(board.slimeTiles(c, r));
        const Dot* piece = board.PieceAt(c, r);
        if (piece == nullptr) continue;
        cell.bomb = BombOf(*piece);
        // A colour bomb keeps colour -1, so it never joins a line; `piece()` still finds it by its
        // bomb kind.
        if (cell.bomb != SketchCell::kColour) {
          cell.colour = colours.IndexOf(piece->object().tag());
        }
      }
    }
  }
  if (goals != nullptr) {
    for (const BlankGoal& goal : goals->levelGoals) {
      // Collecting more than needed is clamped: 10 needed and 12 collected leave 0, not -2.
      sketch.goals.push_back(
          {goal.matchValue, std::max(0, goal.numberNeeded - goal.numberCollected)});
    }
  }
  return sketch;
}

bool BoardSketch::GoalsMet() const {
  // With no goals at all this is true.
  return std::all_of(goals.begin(), goals.end(),
                     [](const SketchGoal& g) { return g.remaining <= 0; });
}

bool BoardSketch::SameColour(int c, int r, int colour) const {
  // The bounds are tested before the cell is read, so the run loops may step off an edge and
  // simply stop there.
  return c >= 0 && r >= 0 && c < width && r < height && at(c, r).colour == colour;
}

void BoardSketch::Exchange(const Swipe& swap) {
  const int tc = swap.column + kSwipeDx[swap.direction];
  const int tr = swap.row + kSwipeDy[swap.direction];
  SketchCell& a = at(swap.column, swap.row);
  SketchCell& b = at(tc, tr);
  // Only colour and bomb travel with the piece; locks, blanks and hit points stay with the cell.
  // Neither cell is bounds-checked, so the swap must lie on the board.
  std::swap(a.colour, b.colour);
  std::swap(a.bomb, b.bomb);
}

namespace {

// Each pair of unlocked pieces, towards the right or up and not refused, whose swap moves a
// colour bomb or that `makesLine(column, row, direction)` says leaves a line.
template <class MakesLine>
std::vector<Swipe> SwapsWhere(const BoardSketch& sketch, const MakesLine& makesLine) {
  std::vector<Swipe> found;
  for (int c = 0; c < sketch.width; ++c) {
    for (int r = 0; r < sketch.height; ++r) {
      const SketchCell& a = sketch.at(c, r);
      if (!a.piece() || a.locked) continue;
      for (int d = 0; d < 2; ++d) {
        const int tc = c + kSwipeDx[d];
        const int tr = r + kSwipeDy[d];
        // Both directions tried only add to the column or row, so the upper edges are the only
        // ones to test.
        if (tc >= sketch.width || tr >= sketch.height) continue;
        const SketchCell& b = sketch.at(tc, tr);
        if (!b.piece() || b.locked) continue;
        if (std::any_of(sketch.refused.begin(), sketch.refused.end(), [&](const Swipe& no) {
              return no.column == c && no.row == r && no.direction == d;
            })) {
          continue;
        }
        // The line test comes last, so its trial runs only when neither piece is a colour bomb.
        if (a.bomb == SketchCell::kColour || b.bomb == SketchCell::kColour || makesLine(c, r, d)) {
          found.push_back({c, r, d});
        }
      }
    }
  }
  return found;
}

}  // namespace

std::vector<Swipe> BoardSketch::Swaps() const { return SwapPreview(*this).Swaps(); }

std::vector<Swipe> BoardSketch::SwapsByTrial() const {
  // The trial swaps exchange colours only: a line is a matter of colours.
  thread_local std::vector<int> trial;
  trial.resize(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) trial[i] = cells[i].colour;
  const int h = height;
  auto colourAt = [&](int c, int r) { return trial[static_cast<std::size_t>(c * h + r)]; };
  auto inLine = [&](int c, int r) {
    const int colour = colourAt(c, r);
    // Three cells without a colour side by side would compare equal, but they are no line.
    if (colour < 0) return false;
    int across = 1;
    for (int x = c - 1; x >= 0 && colourAt(x, r) == colour; --x) ++across;
    for (int x = c + 1; x < width && colourAt(x, r) == colour; ++x) ++across;
    if (across >= 3) return true;
    int up = 1;
    for (int y = r - 1; y >= 0 && colourAt(c, y) == colour; --y) ++up;
    for (int y = r + 1; y < h && colourAt(c, y) == colour; ++y) ++up;
    return up >= 3;
  };
  return SwapsWhere(*this, [&](int c, int r, int d) {
    const int tc = c + kSwipeDx[d];
    const int tr = r + kSwipeDy[d];
    int& from = trial[Index(c, r)];
    int& to = trial[Index(tc, tr)];
    std::swap(from, to);
    const bool takes = inLine(c, r) || inLine(tc, tr);
    // The exchange is undone before returning, because the next pair must find the real colours.
    std::swap(from, to);
    return takes;
  });
}

// Any board: every run of three or more of one colour along a row, then along a column.
void BoardSketch::MarkLinesByRuns(std::vector<char>& marked) const {
  const auto h = static_cast<std::size_t>(height);
  const auto w = static_cast<std::size_t>(width);
  for (std::size_t r = 0; r < h; ++r) {
    for (std::size_t c = 0; c < w;) {
      const int colour = cells[c * h + r].colour;
      std::size_t end = c + 1;
      if (colour >= 0) {
        while (end < w && cells[end * h + r].colour == colour) ++end;
        if (end - c >= 3) {
          for (std::size_t x = c; x < end; ++x) marked[x * h + r] = 1;
        }
      }
      // The next run starts where this one ended. For colours 2 2 2 5, c = 0 gives end = 3, cells
      // 0 to 2 are marked, and the walk goes on at the 5.
      c = end;
    }
  }
  for (std::size_t c = 0; c < w; ++c) {
    const SketchCell* column = cells.data() + c * h;
    for (std::size_t r = 0; r < h;) {
      const int colour = column[r].colour;
      std::size_t end = r + 1;
      if (colour >= 0) {
        while (end < h && column[end].colour == colour) ++end;
        if (end - r >= 3) {
          for (std::size_t y = r; y < end; ++y) marked[c * h + y] = 1;
        }
      }
      r = end;
    }
  }
}

// On a board that fits 128 bits with a spare row per column, the cells in lines of three, by
// shifts of each colour's bits (column-major, bit column * (height + 1) + row).
bool BoardSketch::MarkLinesByBits(std::vector<char>& marked) const {
  __extension__ using Bits = unsigned __int128;
  const int stride = height + 1;
  // Each column takes height + 1 bits, so a 9 by 9 board needs 90 and fits. The second test
  // matters for tall, narrow boards: width 1 and height 63 need only 64 bits, yet a shift by 2 *
  // 64 would be undefined. The third keeps colour indices inside the array. Nothing is marked when
  // this returns false, so the caller can fall back on the run search.
  if (width * stride > 128 || 2 * stride >= 128 || colours.size() > 32) return false;
  std::array<Bits, 32> byColour;
  // Only the masks of colours in use are cleared; the rest of the array stays uninitialised and
  // must not be read.
  std::fill_n(byColour.begin(), colours.size(), Bits{0});
  // The cells are walked in bit order, so the bit moves by one each step (and the spare row).
  Bits bit = 1;
  const SketchCell* cell = cells.data();
  // The extra shift after each column steps over its spare bit, which stays 0 and stops a column
  // run from carrying on into the next column.
  for (int c = 0; c < width; ++c, bit <<= 1) {
    for (int r = 0; r < height; ++r, ++cell, bit <<= 1) {
      if (cell->colour >= 0) byColour[static_cast<std::size_t>(cell->colour)] |= bit;
    }
  }
  Bits lines = 0;
  for (std::size_t colour = 0; colour < colours.size(); ++colour) {
    const Bits m = byColour[colour];
    const Bits across = m & (m >> stride) & (m >> (2 * stride));  // x starts three in a row
    const Bits up = m & (m >> 1) & (m >> 2);                      // x starts three in a column
    // Each start bit is spread back over its three cells. With height 4 the stride is 5: row 1 of
    // columns 0 to 2 is bits 1, 6 and 11, `across` holds bit 1, and the shifts add 6 and 11. A run
    // of four has two starts whose spreads overlap, so all four cells are covered.
    lines |= across | (across << stride) | (across << (2 * stride)) | up | (up << 1) | (up << 2);
  }
  // `marked` comes cleared: only the cells in lines are written, mostly none.
  for (; lines != 0; lines &= lines - 1) {
    const auto low = static_cast<std::uint64_t>(lines);
    // The count works on 64 bits, so the upper half is searched only once the lower half is empty.
    const int at = low != 0 ? std::countr_zero(low)
                            : 64 + std::countr_zero(static_cast<std::uint64_t>(lines >> 64));
    // Dividing by the stride takes the spare rows out again: with height 4, bit 11 is column 2,
    // row 1, which is cell 2 * 4 + 1 = 9.
    marked[static_cast<std::size_t>(at / stride * height + at % stride)] = 1;
  }
  return true;
}

void BoardSketch::Lines(const Swipe* swap, int* bombCell, SketchCell::Bomb* bombKind,
                        std::vector<char>& marked) const {
  // Both ways of marking only set marks, so old ones must be wiped here.
  marked.assign(cells.size(), 0);
  if (!MarkLinesByBits(marked)) MarkLinesByRuns(marked);
  if (swap == nullptr || bombCell == nullptr) return;
  // The swiped piece now stands on the target cell; its partner on the swiped one.
  const int tc = swap->column + kSwipeDx[swap->direction];
  const int tr = swap->row + kSwipeDy[swap->direction];
  // The length of the row run and of the column run through a cell of a line.
  auto runs = [&](int c, int r) {
    const int colour = at(c, r).colour;
    int across = 1;
    for (int x = c - 1; SameColour(x, r, colour); --x) ++across;
    for (int x = c + 1; SameColour(x, r, colour); ++x) ++across;
    int up = 1;
    for (int y = r - 1; SameColour(c, y, colour); --y) ++up;
    for (int y = r + 1; SameColour(c, y, colour); ++y) ++up;
    return std::pair{across, up};
  };
  // The target cell is tried first, so when both swiped pieces could become a bomb, the one that
  // was moved there wins.
  for (const auto& [c, r] : {std::pair{tc, tr}, std::pair{swap->column, swap->row}}) {
    const std::size_t i = Index(c, r);
    if (!marked[i]) continue;
    const auto [acrossRun, upRun] = runs(c, r);
    SketchCell::Bomb kind = SketchCell::kNone;
    // The order decides between overlapping shapes: a run of five beats a cross, and a cross beats
    // a run of four. Four across with three up therefore gives an adjacent bomb, not a row bomb.
    if (acrossRun >= 5 || upRun >= 5) {
      kind = SketchCell::kColour;
    } else if (acrossRun >= 3 && upRun >= 3) {
      kind = SketchCell::kAdjacent;
    } else if (acrossRun == 4) {
      kind = SketchCell::kRow;
    } else if (upRun == 4) {
      kind = SketchCell::kColumn;
    }
    // A piece that is already a bomb is not replaced; the other swiped cell then gets its chance.
    if (kind != SketchCell::kNone && cells[i].bomb == SketchCell::kNone) {
      *bombCell = static_cast<int>(i);
      *bombKind = kind;
      break;
    }
  }
}

// Widens the marks by the bombs they reach, chain reactions included. A bomb can mark a cell the
// scan has already passed: a row bomb in column 5 may catch a column bomb in column 3. So the
// board is scanned again until a pass marks nothing new. `swept` lets each bomb go off once, and
// as marks are never taken back, the loop ends.
void BoardSketch::Sweep(std::vector<char>& marked) const {
  thread_local std::vector<char> swept;
  swept.assign(cells.size(), 0);
  bool grew = true;
  auto mark = [&](int c, int r) {
    if (c < 0 || r < 0 || c >= width || r >= height) return;
    const std::size_t i = Index(c, r);
    // Only cells with a piece are marked, because `Clear` looks up the tag of every marked cell by
    // its colour.
    if (!marked[i] && at(c, r).piece()) {
      marked[i] = 1;
      grew = true;
    }
  };
  while (grew) {
    grew = false;
    for (int c = 0; c < width; ++c) {
      for (int r = 0; r < height; ++r) {
        const std::size_t i = Index(c, r);
        if (!marked[i] || swept[i]) continue;
        swept[i] = 1;
        switch (at(c, r).bomb) {
          case SketchCell::kRow:
            for (int x = 0; x < width; ++x) mark(x, r);
            break;
          case SketchCell::kColumn:
            for (int y = 0; y < height; ++y) mark(c, y);
            break;
          case SketchCell::kAdjacent:
            for (int x = c - 1; x <= c + 1; ++x) {
              for (int y = r - 1; y <= r + 1; ++y) mark(x, y);
            }
            break;
          default:
            break;
        }
      }
    }
  }
}

bool BoardSketch::Wants(const std::string& tag) const {
  return std::any_of(goals.begin(), goals.end(),
                     [&](const SketchGoal& g) { return g.tag == tag && g.remaining > 0; });
}

int BoardSketch::Count(const std::string& tag, int amount) {
  int gain = 0;
  for (SketchGoal& goal : goals) {
    if (goal.tag != tag || goal.remaining <= 0) continue;
    // No goal counts past its need: with 2 remaining, an amount of 5 gains 2. Goals that share a
    // tag each count the same items.
    const int counted = std::min(goal.remaining, amount);
    goal.remaining -= counted;
    gain += counted;
  }
  return gain;
}

// Every marked cell must hold a piece. A `bombCell` of -1 matches no cell, so then all marked
// cells are cleared.
TurnEffect BoardSketch::Clear(std::vector<char>& marked, int bombCell, SketchCell::Bomb bombKind) {
  TurnEffect effect;
  auto hitNeighbour = [&](int c, int r) {
    if (c < 0 || r < 0 || c >= width || r >= height) return;
    SketchCell& n = at(c, r);
    // Each cleared neighbour hits once, so concrete between two cleared cells loses two points.
    // Only the hit that brings it to 0 counts towards a goal.
    if (n.concrete > 0 && --n.concrete == 0) effect.goalGain += Count("Concrete", 1);
    if (n.slime > 0 && --n.slime == 0) effect.goalGain += Count("Slime", 1);
  };
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r) {
      const std::size_t i = Index(c, r);
      if (!marked[i]) continue;
      SketchCell& cell = cells[i];
      // The cell that becomes a bomb stays: it is not counted as cleared, and neither its
      // neighbours nor its own tile take a hit from it. It keeps its colour unless it is now a
      // colour bomb.
      if (static_cast<int>(i) == bombCell) {
        cell.bomb = bombKind;
        if (bombKind == SketchCell::kColour) {
          cell.colour = -1;
          // Made, not yet cleared: half the way to a colour bomb goal.
          if (Wants(kColourBombGoal)) ++effect.goalGain;
        }
        continue;
      }
      // A colour bomb has colour -1 and no entry in `colours`, so it must be told apart before the
      // lookup.
      const std::string& tag = cell.bomb == SketchCell::kColour
                                   ? std::string(kColourBombGoal)
                                   : colours[static_cast<std::size_t>(cell.colour)];
      effect.goalGain += Count(tag, 1);
      ++effect.cleared;
      cell.colour = -1;
      cell.bomb = SketchCell::kNone;
      if (cell.breakable > 0 && --cell.breakable == 0) effect.goalGain += Count("Breakable", 1);
      if (cell.locked) {
        cell.locked = false;
        effect.goalGain += Count("Lock", 1);
      }
      hitNeighbour(c - 1, r);
      hitNeighbour(c + 1, r);
      hitNeighbour(c, r - 1);
      hitNeighbour(c, r + 1);
    }
  }
  return effect;
}

// Column by column, the pieces on cells that can hold one fall onto the lowest of those cells,
// in their order, and the cells left above them are refilled from the bottom up.
void BoardSketch::Collapse(std::mt19937_64& refills) {
  for (int c = 0; c < width; ++c) {
    SketchCell* column = cells.data() + Index(c, 0);
    auto fillableFrom = [&](int r) {
      while (r < height && !column[r].fillable()) ++r;
      return r;
    };
    // The k-th piece that falls lies at or above the k-th cell it falls to: moved in place.
    int to = fillableFrom(0);
    // `to` never passes `r`, so a write cannot destroy a piece still to be read. With row 1 blank
    // and pieces A and B on rows 2 and 3, A falls to 0, B to 2, and row 3 is refilled.
    for (int r = 0; r < height; ++r) {
      const SketchCell& from = column[r];
      if (!from.fillable() || !from.piece()) continue;
      column[to].colour = from.colour;
      column[to].bomb = from.bomb;
      to = fillableFrom(to + 1);
    }
    // The cells left still hold copies of pieces that fell from them, so both colour and bomb are
    // overwritten.
    for (; to < height; to = fillableFrom(to + 1)) {
      // An empty list leaves the cell without a piece and avoids a remainder by zero. Otherwise
      // one number is drawn per cell, so the same generator state gives the same refills.
      column[to].colour = dealt.empty() ? -1 : dealt[refills() % dealt.size()];
      column[to].bomb = SketchCell::kNone;
    }
  }
}

// The exchange comes first, so `moved` and `partner` below already name the pieces where they
// stand after the swap.
TurnEffect BoardSketch::FirstClearing(const Swipe& swap) {
  Exchange(swap);
  const int tc = swap.column + kSwipeDx[swap.direction];
  const int tr = swap.row + kSwipeDy[swap.direction];
  const SketchCell& moved = at(tc, tr);
  const SketchCell& partner = at(swap.column, swap.row);
  thread_local std::vector<char> marked;
  int bombCell = -1;
  SketchCell::Bomb kind = SketchCell::kNone;
  if (moved.bomb == SketchCell::kColour || partner.bomb == SketchCell::kColour) {
    // A colour bomb takes every piece of its partner's colour; two take everything.
    const bool both = moved.bomb == SketchCell::kColour && partner.bomb == SketchCell::kColour;
    const int colour = moved.bomb == SketchCell::kColour ? partner.colour : moved.colour;
    marked.assign(cells.size(), 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      marked[i] = cells[i].piece() && (both || cells[i].colour == colour);
    }
    // The colour bomb has no colour to match, so the swiped cells are marked by hand.
    marked[Index(tc, tr)] = 1;
    marked[Index(swap.column, swap.row)] = 1;
  } else {
    Lines(&swap, &bombCell, &kind, marked);
  }
  Sweep(marked);
  return Clear(marked, bombCell, kind);
}

TurnEffect BoardSketch::Preview(const Swipe& swap) const {
  // One trial board a thread, copied over for each preview: a turn previews every swap.
  thread_local BoardSketch trial;
  // The copy is needed because `FirstClearing` changes cells and goals, and `Preview` must leave
  // this sketch as it is.
  trial = *this;
  return trial.FirstClearing(swap);
}

TurnEffect BoardSketch::Play(const Swipe& swap, std::mt19937_64& refills) {
  TurnEffect effect = FirstClearing(swap);
  thread_local std::vector<char> marked;
  // The cap bounds a turn whose refills keep making lines.
  for (int cascade = 0; cascade < 20; ++cascade) {
    Collapse(refills);
    Lines(nullptr, nullptr, nullptr, marked);
    if (std::none_of(marked.begin(), marked.end(), [](char m) { return m != 0; })) break;
    Sweep(marked);
    // Cascades make no new bombs, though bombs already on the board still go off in the sweep.
    const TurnEffect more = Clear(marked, -1, SketchCell::kNone);
    effect.goalGain += more.goalGain;
    effect.cleared += more.cleared;
  }
  return effect;
}

}  // namespace m3
