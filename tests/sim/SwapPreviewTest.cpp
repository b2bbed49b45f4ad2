// The bots' quick answers held to the sketch's plain ones: the preview of every swap on a copy of
// the sketch, and the swaps found by a trial swap of every pair, on many random boards.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "harness/BoardSketch.h"
#include "harness/SwapPreview.h"

namespace m3 {
namespace {

// The recipe for one family of random boards. The name also becomes the suffix of the test's name.
struct BoardKind {
  const char* name;
  int width;
  int height;
  int colours;
  int percentBombs;      // of the pieces
  int percentObstacles;  // of the cells: each of lock, breakable, concrete, slime
  bool withoutLines;     // as a board is handed back: no line stands
};

// Draws boards from one generator, whose sequence the standard fixes. Every draw moves it on, so
// adding, removing or reordering a draw changes all the boards that follow for that seed.
class RandomSketches {
 public:
  explicit RandomSketches(std::uint64_t seed) : random_(seed) {}

  BoardSketch Make(const BoardKind& kind) {
    BoardSketch sketch;
    sketch.width = kind.width;
    sketch.height = kind.height;
    const std::vector<std::string> names = {"Red",    "Blue",   "Green", "Yellow",
                                            "Purple", "Orange", "Teal"};
    for (int k = 0; k < kind.colours; ++k) {
      // The number keeps names distinct once the seven words run out: colour 0 is Red0, colour 7
      // is Red1 and colour 39 is Purple5.
      sketch.colours.push_back(names[static_cast<std::size_t>(k) % names.size()] +
                               std::to_string(k / 7));
      sketch.dealt.push_back(k);
    }
    sketch.cells.resize(static_cast<std::size_t>(kind.width * kind.height));
    for (SketchCell& cell : sketch.cells) Fill(cell, kind);
    if (kind.withoutLines) RemoveLines(sketch, kind);
    // The first colour stands twice, so it is drawn for two goals in eight on average. The list
    // needs at least two colours, and its length must agree with the Below(8) that picks from it.
    const std::vector<std::string> tags = {sketch.colours[0], sketch.colours[0],
                                           sketch.colours[1], kColourBombGoal,
                                           "Breakable",       "Lock",
                                           "Concrete",        "Slime"};
    // From no goals to three. Tags may repeat, so two goals can ask for the same thing, and an
    // amount of 0 can occur.
    const int goals = Below(4);
    for (int g = 0; g < goals; ++g) {
      sketch.goals.push_back({tags[static_cast<std::size_t>(Below(8))], Below(12)});
    }
    return sketch;
  }

  // Gives 0 to n - 1; n must be positive, as a remainder by zero is undefined.
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool Percent(int p) { return Below(100) < p; }

 private:
  void Fill(SketchCell& cell, const BoardKind& kind) {
    cell = SketchCell{};
    if (Percent(3)) {
      cell.blank = true;
      return;
    }
    // Each obstacle is drawn separately, so one cell can hold several at once, with 1 to 3 for
    // those that are counted and 0 for none.
    cell.locked = Percent(kind.percentObstacles);
    cell.breakable = Percent(kind.percentObstacles) ? 1 + Below(3) : 0;
    cell.concrete = Percent(kind.percentObstacles) ? 1 + Below(3) : 0;
    cell.slime = Percent(kind.percentObstacles) ? 1 + Below(3) : 0;
    if (Percent(4)) return;  // an empty cell
    cell.colour = Below(kind.colours);
    if (Percent(kind.percentBombs)) {
      cell.bomb = static_cast<SketchCell::Bomb>(1 + Below(4));
      // A colour bomb belongs to no colour; with -1 it is never taken for part of a line.
      if (cell.bomb == SketchCell::kColour) cell.colour = -1;
    }
  }

  // Tests the cell as either end or the middle of a run of three, across and then up. The bounds
  // are checked before the cell is read, so the edges need no special case.
  static bool InLine(const BoardSketch& s, int c, int r) {
    const int colour = s.at(c, r).colour;
    if (colour < 0) return false;
    auto same = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < s.width && y < s.height && s.at(x, y).colour == colour;
    };
    return (same(c - 1, r) && same(c - 2, r)) || (same(c - 1, r) && same(c + 1, r)) ||
           (same(c + 1, r) && same(c + 2, r)) || (same(c, r - 1) && same(c, r - 2)) ||
           (same(c, r - 1) && same(c, r + 1)) || (same(c, r + 1) && same(c, r + 2));
  }

  // A new colour can complete another line, even in cells already passed, so the board is swept
  // again until a sweep finds nothing. The limit of 50 sweeps makes sure that this ends.
  void RemoveLines(BoardSketch& sketch, const BoardKind& kind) {
    for (int pass = 0; pass < 50; ++pass) {
      bool any = false;
      for (int c = 0; c < sketch.width; ++c) {
        for (int r = 0; r < sketch.height; ++r) {
          if (!InLine(sketch, c, r)) continue;
          any = true;
          sketch.at(c, r).colour = Below(kind.colours);
        }
      }
      if (!any) return;
    }
  }

  std::mt19937_64 random_;
};

// Keeps the order of the swaps, so comparing two lists checks their order as well as their
// content.
std::vector<std::tuple<int, int, int>> Listed(const std::vector<Swipe>& swaps) {
  std::vector<std::tuple<int, int, int>> listed;
  for (const Swipe& s : swaps) listed.emplace_back(s.column, s.row, s.direction);
  return listed;
}

// Every swap of a piece with a neighbour, in all four directions, whether the board takes it or
// not.
std::vector<Swipe> AllSwaps(const BoardSketch& sketch) {
  std::vector<Swipe> all;
  for (int c = 0; c < sketch.width; ++c) {
    for (int r = 0; r < sketch.height; ++r) {
      // Each neighbouring pair comes up twice, once from either side, because a swap is also told
      // apart by the piece that starts it.
      for (int d = 0; d < 4; ++d) {
        const int tc = c + kSwipeDx[d];
        const int tr = r + kSwipeDy[d];
        if (tc < 0 || tr < 0 || tc >= sketch.width || tr >= sketch.height) continue;
        if (sketch.at(c, r).piece() && sketch.at(tc, tr).piece()) all.push_back({c, r, d});
      }
    }
  }
  return all;
}

class SwapPreviewOnRandomBoards : public ::testing::TestWithParam<BoardKind> {};

TEST_P(SwapPreviewOnRandomBoards, AnswersAsThePreviewOnACopy) {
  const BoardKind& kind = GetParam();
  // The seed depends only on the kind, so a failing board number comes back on the next run:
  // NineByNine gives 9 * 131 + 7 = 1186.
  RandomSketches sketches(static_cast<std::uint64_t>(kind.width * 131 + kind.colours));
  for (int board = 0; board < 150; ++board) {
    const BoardSketch sketch = sketches.Make(kind);
    // Built once and asked about every swap, so an answer that disturbed the next one would show
    // up as a mismatch.
    const SwapPreview preview(sketch);
    for (const Swipe& swap : AllSwaps(sketch)) {
      const TurnEffect quick = preview.Preview(swap);
      const TurnEffect plain = sketch.Preview(swap);
      ASSERT_EQ(quick.goalGain, plain.goalGain)
          << kind.name << " board " << board << " swap " << swap.column << "," << swap.row
          << " direction " << swap.direction;
      ASSERT_EQ(quick.cleared, plain.cleared)
          << kind.name << " board " << board << " swap " << swap.column << "," << swap.row
          << " direction " << swap.direction;
    }
  }
}

TEST_P(SwapPreviewOnRandomBoards, SwapsAreTheTrialSwaps) {
  const BoardKind& kind = GetParam();
  RandomSketches sketches(static_cast<std::uint64_t>(kind.height * 977 + kind.colours));
  for (int board = 0; board < 300; ++board) {
    BoardSketch sketch = sketches.Make(kind);
    const std::vector<Swipe> taken = sketch.SwapsByTrial();
    // Refuses up to three swaps the board would take, possibly the same one twice. The check for
    // an empty list also keeps Below from being called with 0.
    for (int i = 0; i < 3 && !taken.empty(); ++i) {
      sketch.refused.push_back(
          taken[static_cast<std::size_t>(sketches.Below(static_cast<int>(taken.size())))]);
    }
    ASSERT_EQ(Listed(sketch.Swaps()), Listed(sketch.SwapsByTrial()))
        << kind.name << " board " << board;
  }
}

// The heights 62 and 63 sit on either side of the limit their names speak of, and 40 colours make
// the seven colour words repeat.
INSTANTIATE_TEST_SUITE_P(Kinds, SwapPreviewOnRandomBoards,
                         ::testing::Values(BoardKind{"NineByNine", 9, 9, 7, 6, 4, true},
                                           BoardKind{"NineByNineWithLines", 9, 9, 5, 6, 4, false},
                                           BoardKind{"ManyBombs", 9, 9, 4, 40, 0, true},
                                           BoardKind{"Obstacles", 8, 10, 6, 10, 30, true},
                                           BoardKind{"Narrow", 3, 12, 3, 10, 10, false},
                                           BoardKind{"TallestThatFits", 2, 62, 4, 10, 10, false},
                                           BoardKind{"TooTallForTheBits", 2, 63, 4, 10, 10, false},
                                           BoardKind{"TooBigForTheBits", 11, 11, 6, 6, 6, true},
                                           BoardKind{"ManyColours", 9, 9, 40, 6, 6, false}),
                         [](const ::testing::TestParamInfo<BoardKind>& kindInfo) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite, which binds the names above.
                           return std::string(kindInfo.param.name);
                         });

}  // namespace
}  // namespace m3
