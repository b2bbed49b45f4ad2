#include "board/MoveSearch.h"

#include <bit>

#include "board/BitCount.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace m3 {

namespace {

constexpr int kMostMaskedColours = 16;

using Wide = WideBits;

}  // namespace

MoveSearch::MoveSearch(int width, int height, std::span<const std::uint8_t> colours,
                       std::span<const std::uint8_t> movable)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      stride_(height_ + 1),
      colours_(colours),
      movable_(movable) {
  masked_ = BuildMasks();
  if (!masked_) ListLines();
}

void MoveSearch::ListLines() {
  auto same = [&](int a, int b, int c) {
    const std::uint8_t colour = Colour(a);
    return colour != 0 && Colour(b) == colour && Colour(c) == colour;
  };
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

namespace {

// A 128-byte table, read once, and the bits of the bytes that equal a value.
class ByteTable {
 public:
  explicit ByteTable(const std::array<std::uint8_t, 128>& bytes) {
#if defined(__SSE2__)
    for (int i = 0; i < 8; ++i) {
      chunks_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i * 16));
    }
#else
    bytes_ = &bytes;
#endif
  }

  [[gnu::always_inline]] Wide BitsEqual(std::uint8_t value) const {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    auto part = [&](int at) -> std::uint64_t {
      return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunks_[at], wanted)));
    };
    const std::uint64_t low = part(0) | (part(1) << 16) | (part(2) << 32) | (part(3) << 48);
    const std::uint64_t high = part(4) | (part(5) << 16) | (part(6) << 32) | (part(7) << 48);
    return Wide{low} | (Wide{high} << 64);
#else
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (int i = 0; i < 64; ++i) {
      low |= std::uint64_t{(*bytes_)[static_cast<std::size_t>(i)] == value} << i;
      high |= std::uint64_t{(*bytes_)[static_cast<std::size_t>(64 + i)] == value} << i;
    }
    return Wide{low} | (Wide{high} << 64);
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i chunks_[8];
#else
  const std::array<std::uint8_t, 128>* bytes_;
#endif
};

// Which swaps with the right and the upper neighbour make a line, for one colour's bitboard
// `m` on a board without lines. Bit x of a shifted board tells what lies beside x.
template <int kStride>
void AddSwapsOfColour(Wide m, int stride, Wide& right, Wide& up, Wide& lines) {
  const int s = kStride > 0 ? kStride : stride;
  const Wide left1 = m << s;  // the cell one column left of x holds this colour
  const Wide left2 = m << (2 * s);
  const Wide right1 = m >> s;
  const Wide right2 = m >> (2 * s);
  const Wide down1 = m << 1;  // one row below
  const Wide down2 = m << 2;
  const Wide up1 = m >> 1;
  const Wide up2 = m >> 2;
  // A line standing already, from x rightwards or upwards.
  lines |= m & ((right1 & right2) | (up1 & up2));
  const Wide vertical = (down1 & down2) | (down1 & up1) | (up1 & up2);
  const Wide horizontal = (left1 & left2) | (left1 & right1) | (right1 & right2);
  // The colour arrives at x from the right neighbour and meets a pair beside or across x, or
  // leaves x for the right neighbour and meets a pair there.
  right |= (right1 & (vertical | (left1 & left2))) | (m & ((vertical | (right1 & right2)) >> s));
  // The same with the neighbour above.
  up |= (up1 & ((down1 & down2) | horizontal)) | (m & (((up1 & up2) | horizontal) >> 1));
}

template <int kStride>
void AddSwaps(const Wide* masks, int slots, int stride, Wide& right, Wide& up, Wide& lines) {
  for (int slot = 0; slot < slots; ++slot)
    AddSwapsOfColour<kStride>(masks[slot], stride, right, up, lines);
}

// Constant shifts for the usual board heights.
void AddAllSwaps(const Wide* masks, int slots, int stride, Wide& right, Wide& up, Wide& lines) {
  switch (stride) {
    case 6:
      return AddSwaps<6>(masks, slots, stride, right, up, lines);
    case 7:
      return AddSwaps<7>(masks, slots, stride, right, up, lines);
    case 8:
      return AddSwaps<8>(masks, slots, stride, right, up, lines);
    case 9:
      return AddSwaps<9>(masks, slots, stride, right, up, lines);
    case 10:
      return AddSwaps<10>(masks, slots, stride, right, up, lines);
    default:
      return AddSwaps<0>(masks, slots, stride, right, up, lines);
  }
}

}  // namespace

// One bitboard per colour, bit `column * stride + row`; the spare row of each column stays empty,
// so a shift by one row never carries a piece into the next column.
bool MoveSearch::BuildMasks() {
  if (width_ * stride_ > 128) return false;
  // Each cell's colour as a byte at its bit, then each colour's bits in one compare.
  std::array<std::uint8_t, 128> colourByBit{};
  // Read once into locals: the byte stores below could otherwise alias the members.
  const std::uint8_t* colours = colours_.data();
  const std::uint8_t* movableCells = movable_.empty() ? nullptr : movable_.data();
  const int width = width_;
  const int height = height_;
  const int stride = stride_;
#if defined(__SSE2__)
  const int cells = width * height;
#endif
  for (int c = 0; c < width; ++c) {
    const std::uint8_t* from = colours + static_cast<std::ptrdiff_t>(c) * height;
    std::uint8_t* to = colourByBit.data() + static_cast<std::ptrdiff_t>(c) * stride;
#if defined(__SSE2__)
    // Sixteen bytes at once where both ends have room: the bytes past the column may keep what
    // they were given (every colour's bits below are cut to the board's cells).
    if (height < 16 && c * height + 16 <= cells && c * stride + 16 <= 128) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
      continue;
    }
#endif
    for (int r = 0; r < height; ++r) to[r] = from[r];
  }
  // The bits of the board's cells, by size: most searches are of one board size after another.
  thread_local int insideWidth = -1;
  thread_local int insideHeight = -1;
  thread_local Mask insideBits = 0;
  if (insideWidth != width || insideHeight != height) {
    insideBits = 0;
    for (int c = 0; c < width; ++c) insideBits |= ((Mask{1} << height) - 1) << (c * stride);
    insideWidth = width;
    insideHeight = height;
  }
  const Mask inside = insideBits;
  if (movableCells == nullptr) {
    movableMask_ = inside;
  } else {
    std::array<std::uint8_t, 128> movableByBit{};
    for (int c = 0; c < width; ++c) {
      const std::uint8_t* from = movableCells + static_cast<std::ptrdiff_t>(c) * height;
      std::uint8_t* to = movableByBit.data() + static_cast<std::ptrdiff_t>(c) * stride;
      for (int r = 0; r < height; ++r) to[r] = from[r] != 0 ? 1 : 0;
    }
    movableMask_ = ByteTable(movableByBit).BitsEqual(1);
  }
  const ByteTable colourTable(colourByBit);
  occupied_ = ~colourTable.BitsEqual(0) & inside;
  std::array<Mask, kMostMaskedColours> masks;  // only the first `slots` are written and read
  int slots = 0;
  // Colours are mostly numbered 1, 2, 3, ...: those masks do not wait on one another. Any other
  // colour is then found from the cells still left.
  Mask covered = 0;
  for (int value = 1; value <= kMostMaskedColours && covered != occupied_; ++value) {
    const Mask m = colourTable.BitsEqual(static_cast<std::uint8_t>(value)) & inside;
    if (m == 0) continue;
    masks[static_cast<std::size_t>(slots++)] = m;
    covered |= m;
  }
  for (Mask left = occupied_ & ~covered; left != 0; ++slots) {
    if (slots == kMostMaskedColours) return false;
    const auto low = static_cast<std::uint64_t>(left);
    const int bit = low != 0 ? std::countr_zero(low)
                             : 64 + std::countr_zero(static_cast<std::uint64_t>(left >> 64));
    const Mask m = colourTable.BitsEqual(colourByBit[static_cast<std::size_t>(bit)]) & inside;
    left &= ~m;
    masks[static_cast<std::size_t>(slots)] = m;
  }
  Mask right = 0;
  Mask up = 0;
  Mask lines = 0;
  AddAllSwaps(masks.data(), slots, stride_, right, up, lines);
  // A line standing already: the swap-by-swap answers take over.
  if (lines != 0) return false;
  // Without a line standing, a swap of two pieces of one colour changes nothing and so finds
  // nothing: the masks above only ever mark swaps of two colours.
  rightMakesLine_ = right & occupied_ & (occupied_ >> stride_);
  upMakesLine_ = up & occupied_ & (occupied_ >> 1);
  return true;
}

bool MoveSearch::LineAvoiding(int a, int b) const {
  for (const Triple& line : lines_) {
    bool touches = false;
    for (int cell : line) touches = touches || cell == a || cell == b;
    if (!touches) return true;
  }
  return false;
}

bool MoveSearch::LineThrough(int column, int row, int a, int b) const {
  auto same = [&](int x, int y, int z) {
    const std::uint8_t colour = Swapped(x, a, b);
    return colour != 0 && Swapped(y, a, b) == colour && Swapped(z, a, b) == colour;
  };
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

bool MoveSearch::SwapMakesLine(int column, int row, int dx, int dy) const {
  const int tc = column + dx;
  const int tr = row + dy;
  const bool inside = tc >= 0 && tr >= 0 && tc < width_ && tr < height_;
  // A trial swap towards an empty cell changes nothing: the answer is the board as it is.
  if (!inside || Colour(Index(tc, tr)) == 0) return !lines_.empty();
  const bool fromPiece = column >= 0 && row >= 0 && column < width_ && row < height_ &&
                         Colour(Index(column, row)) != 0;
  if (masked_ && fromPiece) {
    if (dx == 1) return MaskBit(rightMakesLine_, column, row);
    if (dx == -1) return MaskBit(rightMakesLine_, tc, tr);
    if (dy == 1) return MaskBit(upMakesLine_, column, row);
    return MaskBit(upMakesLine_, tc, tr);
  }
  const int a = Index(column, row);
  const int b = Index(tc, tr);
  return LineAvoiding(a, b) || LineThrough(column, row, a, b) || LineThrough(tc, tr, a, b);
}

// Only swaps the player can make count: a board whose every line-making swap has a locked piece
// on one side would be handed back with nothing left to play, and no turn would ever end to
// shuffle it.
bool MoveSearch::Deadlocked() const {
  if (masked_) {
    const Mask movable = movableMask_;
    return ((rightMakesLine_ & movable & (movable >> stride_)) |
            (upMakesLine_ & movable & (movable >> 1))) == 0;
  }
  for (int column = 0; column < width_; ++column) {
    for (int row = 0; row < height_; ++row) {
      if (Colour(Index(column, row)) == 0 || !Movable(column, row)) continue;
      if (column < width_ - 1 && Movable(column + 1, row) && SwapMakesLine(column, row, 1, 0)) {
        return false;
      }
      if (row < height_ - 1 && Movable(column, row + 1) && SwapMakesLine(column, row, 0, 1)) {
        return false;
      }
    }
  }
  return true;
}

template <class Visit>
void MoveSearch::VisitLineMakingSwaps(const Visit& visit) const {
  constexpr Swap kDirections[] = {{0, 0, 1, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}, {0, 0, 0, -1}};
  if (masked_) {
    const int s = stride_;
    const Mask movable = movableMask_;
    const Mask found[] = {rightMakesLine_ & movable & (movable >> s),
                          (rightMakesLine_ << s) & movable & (movable << s),
                          upMakesLine_ & movable & (movable >> 1),
                          (upMakesLine_ << 1) & movable & (movable << 1)};
    for (Mask left = found[0] | found[1] | found[2] | found[3]; left != 0; left &= left - 1) {
      const auto low = static_cast<std::uint64_t>(left);
      const int bit = low != 0 ? std::countr_zero(low)
                               : 64 + std::countr_zero(static_cast<std::uint64_t>(left >> 64));
      for (int d = 0; d < 4; ++d) {
        if (((found[d] >> bit) & 1) != 0) {
          visit(Swap{bit / s, bit % s, kDirections[d].dx, kDirections[d].dy});
        }
      }
    }
    return;
  }
  for (int column = 0; column < width_; ++column) {
    for (int row = 0; row < height_; ++row) {
      if (Colour(Index(column, row)) == 0 || !Movable(column, row)) continue;
      for (const Swap& d : kDirections) {
        const int c = column + d.dx;
        const int r = row + d.dy;
        if (c < 0 || r < 0 || c >= width_ || r >= height_) continue;
        if (SwapMakesLine(column, row, d.dx, d.dy) && Movable(c, r)) {
          visit(Swap{column, row, d.dx, d.dy});
        }
      }
    }
  }
}

std::vector<MoveSearch::Swap> MoveSearch::LineMakingSwaps() const {
  std::vector<Swap> found;
  VisitLineMakingSwaps([&found](const Swap& swap) { found.push_back(swap); });
  return found;
}

int MoveSearch::CountLineMakingSwaps() const {
  if (masked_) {
    const int s = stride_;
    const Mask movable = movableMask_;
    return PopCount(rightMakesLine_ & movable & (movable >> s)) +
           PopCount((rightMakesLine_ << s) & movable & (movable << s)) +
           PopCount(upMakesLine_ & movable & (movable >> 1)) +
           PopCount((upMakesLine_ << 1) & movable & (movable << 1));
  }
  int count = 0;
  VisitLineMakingSwaps([&count](const Swap&) { ++count; });
  return count;
}

}  // namespace m3
