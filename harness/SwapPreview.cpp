#include "harness/SwapPreview.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace m3 {

namespace {

__extension__ using Wide = unsigned __int128;

// Counted in place: the build targets no popcount instruction, and the library's is a call.
int PopCount(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

int PopCount(Wide bits) {
  return PopCount(static_cast<std::uint64_t>(bits)) +
         PopCount(static_cast<std::uint64_t>(bits >> 64));
}

int LowestBit(Wide bits) {
  const auto low = static_cast<std::uint64_t>(bits);
  return low != 0 ? std::countr_zero(low)
                  : 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
}

// Calls `visit` with each set bit, lowest first.
template <class Visit>
void EachBit(Wide bits, const Visit& visit) {
  for (; bits != 0; bits &= bits - 1) visit(LowestBit(bits));
}

template <class Visit>
void EachBit(std::uint64_t bits, const Visit& visit) {
  for (; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
}

std::uint8_t HitsLeft(int hitPoints) {
  // A cell has four neighbours: more hit points than that never break in one clearing.
  return static_cast<std::uint8_t>(std::clamp(hitPoints, 0, 5));
}

}  // namespace

SwapPreview::Bits SwapPreview::Exchanged::Of(Bits mask) const {
  const bool atA = ((mask >> a) & 1) != 0;
  const bool atB = ((mask >> b) & 1) != 0;
  return atA == atB ? mask : mask ^ (One(a) | One(b));
}

SwapPreview::SwapPreview(const BoardSketch& board)
    : board_(board),
      width_(board.width),
      height_(board.height),
      stride_(board.height + 1),
      colourCount_(static_cast<int>(board.colours.size())) {
  bits_ = width_ > 0 && height_ > 0 && width_ * stride_ <= 128 && 2 * stride_ < 128 &&
          board.colours.size() <= kMostColours &&
          board.cells.size() == static_cast<std::size_t>(width_ * height_);
  if (!bits_) return;
  const Bits column = One(height_) - 1;
  for (int c = 0; c < width_; ++c) {
    bottomRow_ |= One(c * stride_);
    inside_ |= column << (c * stride_);
  }
  // The cells are walked in bit order, so the bit moves by one each step (and the spare row).
  const SketchCell* cell = board.cells.data();
  Bits one = 1;
  Bits pieces = 0;
  for (int c = 0; c < width_; ++c, one <<= 1) {
    for (int r = 0; r < height_; ++r, ++cell, one <<= 1) {
      const int colour = cell->colour;
      if (colour >= 0) {
        if (colour >= colourCount_) {
          bits_ = false;  // a colour the sketch does not name: its own preview answers
          return;
        }
        byColour_[static_cast<std::size_t>(colour)] |= one;
        pieces |= one;
      }
      if (cell->bomb != SketchCell::kNone) AddBomb(cell->bomb, one);
      if (cell->locked || (cell->breakable | cell->concrete | cell->slime) != 0) {
        AddObstacles(*cell, c * stride_ + r);
      }
    }
  }
  pieces_ |= pieces;  // and the colour bombs, met above
  sweepingBombs_ = rowBombs_ | columnBombs_ | adjacentBombs_;
  for (int k = 0; k < colourCount_; ++k) {
    linesOf_[static_cast<std::size_t>(k)] = LinesOf(byColour_[static_cast<std::size_t>(k)]);
    lines_ |= linesOf_[static_cast<std::size_t>(k)];
  }
  const std::uint64_t extra = std::uint64_t{1} << kMostColours;
  for (const SketchGoal& goal : board.goals) {
    if (goal.remaining <= 0) continue;  // a goal met counts nothing more
    Goal counting{goal.remaining, 0};
    for (int k = 0; k < colourCount_; ++k) {
      if (board.colours[static_cast<std::size_t>(k)] == goal.tag) counting.counts |= 1ull << k;
    }
    if (goal.tag == kColourBombGoal) {
      counting.counts |= extra << kColourBombs;
      wantsColourBombs_ = true;
    }
    if (goal.tag == "Breakable") counting.counts |= extra << kBreakable;
    if (goal.tag == "Lock") counting.counts |= extra << kLock;
    if (goal.tag == "Concrete") counting.counts |= extra << kConcrete;
    if (goal.tag == "Slime") counting.counts |= extra << kSlime;
    if (counting.counts == 0) continue;
    if (goalCount_ == goals_.size()) {
      bits_ = false;  // more goals than kept here: the sketch's own preview answers
      return;
    }
    goals_[goalCount_++] = counting;
  }
}

void SwapPreview::AddBomb(SketchCell::Bomb bomb, Bits one) {
  switch (bomb) {
    case SketchCell::kRow:
      rowBombs_ |= one;
      break;
    case SketchCell::kColumn:
      columnBombs_ |= one;
      break;
    case SketchCell::kAdjacent:
      adjacentBombs_ |= one;
      break;
    case SketchCell::kColour:
      colourBombs_ |= one;
      pieces_ |= one;
      break;
    default:
      break;
  }
}

void SwapPreview::AddObstacles(const SketchCell& cell, int bit) {
  const Bits one = One(bit);
  if (cell.breakable == 1) lastBreakable_ |= one;
  if (cell.locked) locked_ |= one;
  if (cell.concrete > 0) concrete_ |= one;
  if (cell.slime > 0) slime_ |= one;
  concreteHits_[static_cast<std::size_t>(bit)] = HitsLeft(cell.concrete);
  slimeHits_[static_cast<std::size_t>(bit)] = HitsLeft(cell.slime);
}

SwapPreview::Bits SwapPreview::LinesOf(Bits m) const {
  const int s = stride_;
  const Bits across = m & (m >> s) & (m >> (2 * s));  // x starts three in a row
  const Bits up = m & (m >> 1) & (m >> 2);            // x starts three in a column
  return across | (across << s) | (across << (2 * s)) | up | (up << 1) | (up << 2);
}

SwapPreview::Bits SwapPreview::ColourAfter(int colour, const Exchanged& x) const {
  return x.Of(byColour_[static_cast<std::size_t>(colour)]);
}

SwapPreview::Bits SwapPreview::LinesAfter(const Exchanged& x) const {
  const int from = x.swiped->colour;
  const int to = x.partner->colour;
  if (from == to) return lines_;
  Bits lines = 0;
  if (lines_ != 0) {
    for (int k = 0; k < colourCount_; ++k) {
      if (k != from && k != to) lines |= linesOf_[static_cast<std::size_t>(k)];
    }
  }
  if (from >= 0) lines |= LinesOf(ColourAfter(from, x));
  if (to >= 0) lines |= LinesOf(ColourAfter(to, x));
  return lines;
}

// The runs of colour `m` through `bit` (which holds it), and the cells of those of three or more.
SwapPreview::Run SwapPreview::RunThrough(int bit, int row, Bits m) const {
  const int s = stride_;
  int left = bit;
  int right = bit;
  while (left >= s && Has(m, left - s)) left -= s;
  while (right + s < 128 && Has(m, right + s)) right += s;
  // The column from its bottom row in one word (2 * stride < 128): its spare row is never set, so
  // a run up stops at the column's end.
  const auto column = static_cast<std::uint64_t>(m >> (bit - row));
  const int above = std::countr_one(column >> (row + 1));
  const int below = row == 0 ? 0 : std::countl_one(column << (64 - row));
  const int bottom = bit - below;
  Run run{0, (right - left) / s + 1, above + below + 1};
  if (run.across >= 3) {
    for (int p = left; p <= right; p += s) run.cells |= One(p);
  }
  if (run.up >= 3) run.cells |= (One(run.up) - 1) << bottom;
  return run;
}

// The bomb a line through a cell makes there, from the runs through it.
SketchCell::Bomb SwapPreview::BombMade(const Run& run) {
  if (run.across >= 5 || run.up >= 5) return SketchCell::kColour;
  if (run.across >= 3 && run.up >= 3) return SketchCell::kAdjacent;
  if (run.across == 4) return SketchCell::kRow;
  if (run.up == 4) return SketchCell::kColumn;
  return SketchCell::kNone;
}

// Bombs among the marked cells set off their rows, columns and squares, until no more are met.
SwapPreview::Bits SwapPreview::Sweep(Bits marked, const Exchanged& x) const {
  if ((marked & x.Of(sweepingBombs_)) == 0) return marked;  // no bomb goes off
  const Bits rows = x.Of(rowBombs_);
  const Bits columns = x.Of(columnBombs_);
  const Bits squares = x.Of(adjacentBombs_);
  const Bits bombs = rows | columns | squares;
  const Bits column = One(height_) - 1;
  const int s = stride_;
  Bits swept = 0;
  for (Bits due = marked & bombs; due != 0; due = marked & bombs & ~swept) {
    swept |= due;
    EachBit(due, [&](int bit) {
      Bits reach = 0;
      if (Has(rows, bit)) reach = bottomRow_ << (bit % s);
      if (Has(columns, bit)) reach = column << (bit - bit % s);
      if (Has(squares, bit)) {
        const Bits tall = One(bit) | (One(bit) << 1) | (One(bit) >> 1);
        reach = tall | (tall << s) | (tall >> s);
      }
      marked |= reach & inside_ & pieces_;
    });
  }
  return marked;
}

namespace {

// How many of the cells in `hit` (bit -> hit points left) `cleared` breaks: each cleared
// neighbour takes one point.
template <class Bits>
int Broken(Bits cleared, Bits hit, const std::array<std::uint8_t, 128>& hitsLeft, int stride) {
  const Bits beside = (cleared << stride) | (cleared >> stride) | (cleared << 1) | (cleared >> 1);
  int broken = 0;
  EachBit(hit & beside, [&](int bit) {
    auto at = [&](int p) { return p >= 0 && p < 128 && ((cleared >> p) & 1) != 0 ? 1 : 0; };
    const int hits = at(bit - stride) + at(bit + stride) + at(bit - 1) + at(bit + 1);
    if (hits >= hitsLeft[static_cast<std::size_t>(bit)]) ++broken;
  });
  return broken;
}

}  // namespace

// How many items of `kind` (a colour, or kMostColours + an Extra) the clearing counts.
int SwapPreview::Items(int kind, Bits cleared, const Exchanged& x) const {
  if (kind < colourCount_) return PopCount(cleared & ColourAfter(kind, x));
  switch (kind - static_cast<int>(kMostColours)) {
    case kColourBombs:
      return PopCount(cleared & x.Of(colourBombs_));
    case kBreakable:
      return PopCount(cleared & lastBreakable_);
    case kLock:
      return PopCount(cleared & locked_);
    case kConcrete:
      return Broken(cleared, concrete_, concreteHits_, stride_);
    case kSlime:
      return Broken(cleared, slime_, slimeHits_, stride_);
    default:
      return 0;
  }
}

TurnEffect SwapPreview::Clear(Bits cleared, const Exchanged& x) const {
  TurnEffect effect;
  effect.cleared = PopCount(cleared);
  for (std::size_t g = 0; g < goalCount_; ++g) {
    const Goal& goal = goals_[g];
    int met = 0;
    EachBit(goal.counts, [&](int kind) { met += Items(kind, cleared, x); });
    effect.goalGain += std::min(goal.remaining, met);
  }
  return effect;
}

// On a board without lines, the swaps that make a line of colour `m`: the swap of x with its right
// neighbour (bit in `right`) or its upper one (in `up`). A line after the swap runs through the
// cell the colour arrives at, along a pair of its colour that does not use the cell it left.
void SwapPreview::AddLineMakingSwaps(Bits m, Bits& right, Bits& up) const {
  const int s = stride_;
  const Bits left1 = m << s;  // bit x: the cell left of x holds the colour
  const Bits left2 = m << (2 * s);
  const Bits right1 = m >> s;
  const Bits right2 = m >> (2 * s);
  const Bits below1 = m << 1;
  const Bits below2 = m << 2;
  const Bits above1 = m >> 1;
  const Bits above2 = m >> 2;
  const Bits upright = (below1 & below2) | (below1 & above1) | (above1 & above2);
  const Bits level = (left1 & left2) | (left1 & right1) | (right1 & right2);
  right |= (right1 & ((left1 & left2) | upright)) | (m & ((upright | (right1 & right2)) >> s));
  up |= (above1 & ((below1 & below2) | level)) | (m & (((above1 & above2) | level) >> 1));
}

std::vector<Swipe> SwapPreview::Swaps() const {
  // With a line standing already, only a line through a swap's own two cells takes it.
  if (!bits_ || lines_ != 0) return board_.SwapsByTrial();
  const int s = stride_;
  const Bits movable = pieces_ & ~locked_;
  const Bits rightPairs = movable & (movable >> s);
  const Bits upPairs = movable & (movable >> 1);
  Bits right = 0;
  Bits up = 0;
  for (int k = 0; k < colourCount_; ++k) {
    AddLineMakingSwaps(byColour_[static_cast<std::size_t>(k)], right, up);
  }
  right &= rightPairs;
  up &= upPairs;
  // Any swap of a colour bomb is taken.
  right |= rightPairs & (colourBombs_ | (colourBombs_ >> s));
  up |= upPairs & (colourBombs_ | (colourBombs_ >> 1));
  std::vector<Swipe> found;
  found.reserve(static_cast<std::size_t>(PopCount(right) + PopCount(up)));
  auto add = [&](int column, int row, int direction) {
    for (const Swipe& no : board_.refused) {
      if (no.column == column && no.row == row && no.direction == direction) return;
    }
    found.push_back({column, row, direction});
  };
  EachBit(right | up, [&](int bit) {
    if (Has(right, bit)) add(bit / s, bit % s, 0);
    if (Has(up, bit)) add(bit / s, bit % s, 1);
  });
  return found;
}

TurnEffect SwapPreview::Preview(const Swipe& swap) const {
  const int tc = swap.column + kSwipeDx[swap.direction];
  const int tr = swap.row + kSwipeDy[swap.direction];
  const bool inside = swap.column >= 0 && swap.row >= 0 && swap.column < width_ &&
                      swap.row < height_ && tc >= 0 && tr >= 0 && tc < width_ && tr < height_;
  if (!bits_ || !inside) return board_.Preview(swap);
  const Exchanged x{Bit(swap.column, swap.row), Bit(tc, tr), &board_.at(swap.column, swap.row),
                    &board_.at(tc, tr)};
  if (!x.swiped->piece() || !x.partner->piece()) return board_.Preview(swap);
  const bool swipedBomb = x.swiped->bomb == SketchCell::kColour;
  const bool partnerBomb = x.partner->bomb == SketchCell::kColour;
  if (swipedBomb || partnerBomb) {
    // A colour bomb takes every piece of its partner's colour; two take everything.
    const Bits taken = swipedBomb && partnerBomb
                           ? pieces_
                           : ColourAfter(swipedBomb ? x.partner->colour : x.swiped->colour, x);
    return Clear(Sweep(taken | One(x.a) | One(x.b), x), x);
  }
  // The swiped piece now stands on the target cell, its partner on the swiped one.
  const Run atTarget = RunThrough(x.b, tr, ColourAfter(x.swiped->colour, x));
  const Run atSwiped = RunThrough(x.a, swap.row, ColourAfter(x.partner->colour, x));
  // Without a line standing, every line the swap leaves runs through one of its two cells.
  const Bits lines = lines_ == 0 ? atTarget.cells | atSwiped.cells : LinesAfter(x);
  // The first of them in a run of four or more, or at a crossing, becomes a bomb instead.
  int bombCell = -1;
  for (const auto& [bit, piece, run] :
       {std::tuple{x.b, x.swiped, &atTarget}, std::tuple{x.a, x.partner, &atSwiped}}) {
    if (!Has(lines, bit)) continue;
    const SketchCell::Bomb kind = BombMade(*run);
    if (kind == SketchCell::kNone || piece->bomb != SketchCell::kNone) continue;
    // Whether making it counts hangs on what the clearing counted before it: the sketch knows.
    if (kind == SketchCell::kColour && wantsColourBombs_) return board_.Preview(swap);
    bombCell = bit;
    break;
  }
  Bits cleared = Sweep(lines, x);
  if (bombCell >= 0) cleared &= ~One(bombCell);
  return Clear(cleared, x);
}

}  // namespace m3
