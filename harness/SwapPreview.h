#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "harness/BoardSketch.h"

namespace m3 {

// The first clearing of every swap of one hand-back, answered exactly as BoardSketch::Preview
// answers it, without a copy of the sketch per swap. The board is read once into bitboards (one
// per colour and per kind of bomb, bit column * (height + 1) + row, the spare row of each column
// left empty); a swap changes two cells of two of them, so the lines, the bombs they set off and
// what the clearing counts towards the goals are found by shifts and bit counts; so are the swaps
// the board takes. A board that does not fit 128 bits, and the rare swap whose answer hangs on
// the order of the clearing (a colour bomb made while a goal wants colour bombs), are answered by
// the sketch's own preview; the swaps of a board with a line standing by its trial swaps.
// `board` must outlive the preview and stay as it is.
class SwapPreview {
 public:
  explicit SwapPreview(const BoardSketch& board);

  [[nodiscard]] TurnEffect Preview(const Swipe& swap) const;
  // The swaps the board takes, as BoardSketch::Swaps() lists them.
  [[nodiscard]] std::vector<Swipe> Swaps() const;

 private:
  __extension__ using Bits = unsigned __int128;
  static constexpr std::size_t kMostColours = 32;
  // What a goal's tag may count: each colour, then these.
  enum Extra { kColourBombs, kBreakable, kLock, kConcrete, kSlime, kExtras };

  struct Goal {
    int remaining = 0;
    std::uint64_t counts = 0;  // bit per kind of item it counts: colour k, or kMostColours + Extra
  };

  // After the exchange of the cells at bits `a` and `b`.
  struct Exchanged {
    int a = 0;  // the swiped cell, now holding its partner's piece
    int b = 0;  // the target cell, now holding the swiped piece
    const SketchCell* swiped = nullptr;
    const SketchCell* partner = nullptr;
    [[nodiscard]] Bits Of(Bits mask) const;  // `mask` with the bits of a and b exchanged
  };

  [[nodiscard]] int Bit(int c, int r) const { return c * stride_ + r; }
  [[nodiscard]] static Bits One(int bit) { return Bits{1} << bit; }
  [[nodiscard]] static bool Has(Bits mask, int bit) { return ((mask >> bit) & 1) != 0; }
  void AddBomb(SketchCell::Bomb bomb, Bits one);
  void AddObstacles(const SketchCell& cell, int bit);
  [[nodiscard]] Bits LinesOf(Bits m) const;
  [[nodiscard]] Bits ColourAfter(int colour, const Exchanged& x) const;
  [[nodiscard]] Bits LinesAfter(const Exchanged& x) const;
  struct Run {
    Bits cells = 0;  // the cells of the runs of three or more
    int across = 1;
    int up = 1;
  };
  [[nodiscard]] Run RunThrough(int bit, int row, Bits m) const;
  [[nodiscard]] static SketchCell::Bomb BombMade(const Run& run);
  [[nodiscard]] Bits Sweep(Bits marked, const Exchanged& x) const;
  [[nodiscard]] int Items(int kind, Bits cleared, const Exchanged& x) const;
  [[nodiscard]] TurnEffect Clear(Bits cleared, const Exchanged& x) const;
  void AddLineMakingSwaps(Bits m, Bits& right, Bits& up) const;

  const BoardSketch& board_;
  bool bits_ = false;  // the board fits the bitboards
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  int colourCount_ = 0;
  bool wantsColourBombs_ = false;  // a goal still needs colour bombs
  Bits inside_ = 0;
  Bits pieces_ = 0;
  std::array<Bits, kMostColours> byColour_{};
  std::array<Bits, kMostColours> linesOf_{};  // the lines each colour stands in already
  Bits lines_ = 0;                            // all of them
  Bits rowBombs_ = 0;
  Bits columnBombs_ = 0;
  Bits adjacentBombs_ = 0;
  Bits colourBombs_ = 0;
  Bits sweepingBombs_ = 0;  // the row, column and square bombs
  Bits lastBreakable_ = 0;  // breakable tiles one hit from breaking
  Bits locked_ = 0;
  Bits concrete_ = 0;
  Bits slime_ = 0;
  std::array<std::uint8_t, 128> concreteHits_{};  // hit points left, by bit
  std::array<std::uint8_t, 128> slimeHits_{};
  Bits bottomRow_ = 0;            // the bits of row 0; row r is these shifted by r
  std::array<Goal, 16> goals_{};  // the goals still open that count anything
  std::size_t goalCount_ = 0;
};

}  // namespace m3
