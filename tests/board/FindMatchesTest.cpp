// The scan's visiting order, bomb sweeps and their chains, and the row or column bomb choice.
#include <gtest/gtest.h>

#include "tests/board/BoardTestHelpers.h"

namespace m3 {
namespace {

// Runs the scan on drawn boards and compares its two results: the ordered list of pieces found in
// lines, and the marks on the pieces. Bomb sweeps add marks but no list entries, so the two can
// differ in size. Marked reads column by column from the bottom up, whatever order the scan used.
// Boards with bombs run one frame before the scan, and the CheckBombs tests need both Scan and
// Swiped first.
TEST(Scan, AHorizontalFiveIsListedLeftToRightOnce) {
  TextBoard text({"A B A B A", "R R R R R"});
  Scan(text);
  EXPECT_EQ(Listed(text), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST(Scan, AVerticalFiveIsListedFromItsSecondPieceOutwards) {
  TextBoard text({"R A", "R B", "R A", "R B", "R A"});
  Scan(text);
  // The first middle piece met is (0, 1); it lists the piece above, itself, then the one below:
  // rows 2, 1, 0. The next middles, rows 2 and 3, add only what is new: rows 3 and 4.
  EXPECT_EQ(Listed(text), (Cells{{0, 2}, {0, 1}, {0, 0}, {0, 3}, {0, 4}}));
}

TEST(Scan, ThreesAtTheEdgesAreFoundFromTheirMiddlePiece) {
  TextBoard text({"G A B", "G B A", "G R R", "A R B"});
  Scan(text);
  EXPECT_EQ(Listed(text), (Cells{{0, 3}, {0, 2}, {0, 1}}));
  EXPECT_EQ(Marked(text), (Cells{{0, 1}, {0, 2}, {0, 3}}));
}

TEST(Scan, AnLListsItsSharedCornerOnce) {
  TextBoard text({"R A B", "R B A", "R R R"});
  Scan(text);
  // Column 0 and row 0 share (0, 0), so 3 + 3 - 1 = 5.
  EXPECT_EQ(Listed(text).size(), 5u);
}

TEST(Scan, AnEmptyCellBreaksALine) {
  TextBoard text({"R . R R"});
  Scan(text);
  EXPECT_TRUE(Listed(text).empty());
}

TEST(Scan, AnUnchangedBoardScannedTwiceStaysAsAfterTheFirst) {
  TextBoard text({"R A B", "R B A", "R R R"});
  Scan(text);
  const Cells listed = Listed(text);
  const Cells marked = Marked(text);
  // The second scan meets pieces that are already marked; the list must neither double nor change
  // its order.
  Scan(text);
  EXPECT_EQ(Listed(text), listed);
  EXPECT_EQ(Marked(text), marked);
}

TEST(Scan, ThreeColourBombsInALineMatchEachOther) {
  TextBoard text({"* * *", "A B A"});
  text.Step();
  Scan(text);
  EXPECT_EQ(Listed(text), (Cells{{0, 1}, {1, 1}, {2, 1}}));
}

TEST(Sweep, ARowBombInAVerticalThreeTakesItsWholeRow) {
  TextBoard text({"A R B W", "D R- E F", "G R H I"});
  text.Step();
  Scan(text);
  // Only the vertical three is listed. The sweep of row 1 adds marks on columns 0, 2 and 3, which
  // makes six.
  EXPECT_EQ(Listed(text).size(), 3u);
  EXPECT_EQ(Marked(text), (Cells{{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {3, 1}}));
}

TEST(Sweep, RowAndColumnBombsChainThroughEachOther) {
  // The row bomb in the line sweeps row 2; the column bomb there sweeps column 3; the row bomb
  // in column 3 sweeps row 0. The adjacent bomb in row 2 is only marked.
  TextBoard text({"R R- R G| A+", "B W D E F", "G H I J K", "L M N P- Q"});
  text.Step();
  Scan(text);
  const Cells marked = Marked(text);
  auto has = [&](int c, int r) {
    return std::find(marked.begin(), marked.end(), std::pair{c, r}) != marked.end();
  };
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(has(c, 3)) << c;
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(has(3, r)) << r;
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(has(c, 0)) << c;
  EXPECT_FALSE(has(4, 2));  // the adjacent bomb's area was not swept
  // Row 3 and row 0 give five each, and column 3 adds its two cells in between.
  EXPECT_EQ(marked.size(), 5u + 5u + 2u);
}

TEST(Sweep, ARectangleOfRowAndColumnBombsEnds) {
  // Row 0 sets off column 3, which sets off row 2, which sets off column 0, which would set off
  // row 0 again.
  TextBoard text({"A B W D", "I| E F H-", "J K L M", "R- R R G|"});
  text.Step();
  Scan(text);  // must return
  // Columns 0 and 3 give 4 + 4 marks, and rows 0 and 2 add two inner cells each: 12. The circle
  // ends only if a bomb that has already gone off is not set off again.
  EXPECT_EQ(Marked(text).size(), 12u);
  EXPECT_FALSE(text.At(1, 1)->isMatched);
}

struct Area {
  const char* name;
  std::vector<std::string> rows;
  std::size_t marked;
};

class AdjacentSweep : public ::testing::TestWithParam<Area> {};

TEST_P(AdjacentSweep, IsClippedAtTheEdges) {
  TextBoard text(GetParam().rows);
  text.Step();
  Scan(text);
  EXPECT_EQ(Marked(text).size(), GetParam().marked);
}

// The area is 3 x 3 around the bomb, cut at the border. The corner keeps 2 x 2 = 4, plus the
// line's third piece outside it: 5. The edge keeps 3 x 2 = 6 and the inside all 9, with the line
// wholly within.
INSTANTIATE_TEST_SUITE_P(
    Areas, AdjacentSweep,
    ::testing::Values(Area{"Corner", {"A B W D", "E F G H", "I J K L", "R+ R R M"}, 5u},
                      Area{"Edge", {"A B W D", "E F G H", "I J K L", "M R R+ R"}, 6u},
                      Area{"Inside", {"A B W D", "E F G H", "R R+ R I", "J K L M"}, 9u}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Sweep, AnAdjacentBombReachedByARowSweepHasNoEffectOfItsOwn) {
  TextBoard text({"A B W", "R- R R", "D E+ F", "G H I"});
  text.Step();
  Scan(text);
  EXPECT_EQ(Marked(text), (Cells{{0, 2}, {1, 2}, {2, 2}}));
}

TEST(ColourBomb, AColourNoPieceCarriesMarksNothing) {
  TextBoard text({"A B", "B A"});
  text.board().findMatches->MatchPiecesOfColor(Tag("Z"));
  EXPECT_TRUE(Marked(text).empty());
  EXPECT_TRUE(Listed(text).empty());
}

struct Direction {
  float angle;
  bool row;
};

class CheckBombsDirection : public ::testing::TestWithParam<Direction> {};

TEST_P(CheckBombsDirection, FollowsItsOwnBoundsNotTheSwipeSectors) {
  TextBoard text({"A B W D", "R R R R"});
  Scan(text);
  Swiped(text, 0, 0, GetParam().angle, {0, 1});
  MatchType four{3, "R"};
  text.board().findMatches->CheckBombs(four);
  const Dot* bomb = text.At(0, 0);
  EXPECT_EQ(bomb->isRowBomb, GetParam().row);
  EXPECT_EQ(bomb->isColumnBomb, !GetParam().row);
  // The piece that turns into a bomb loses its mark, which keeps it out of the clearing.
  EXPECT_FALSE(bomb->isMatched);
}

// The bounds differ above and below zero: 45 and 135 still give a row bomb, with 45.5 already a
// column bomb, while -45 and -135 themselves give a column bomb.
INSTANTIATE_TEST_SUITE_P(Angles, CheckBombsDirection,
                         ::testing::Values(Direction{45.0f, true}, Direction{45.5f, false},
                                           Direction{135.0f, true}, Direction{-135.0f, false},
                                           Direction{-45.0f, false}, Direction{180.0f, true},
                                           Direction{-180.0f, true}, Direction{0.0f, true},
                                           Direction{90.0f, false}));

TEST(CheckBombs, ThePartnerBecomesTheBombWithTheSwipedPiecesAngle) {
  TextBoard text({"A B W D", "R R R R"});
  Scan(text);
  Swiped(text, 1, 1, 90.0f, {1, 0});  // B swiped; its partner R is in the line
  text.board().findMatches->CheckBombs(MatchType{3, "R"});
  // Swiped stores the 90 degrees on the B alone, so the R takes its column kind from the other
  // piece's angle.
  EXPECT_TRUE(text.At(1, 0)->isColumnBomb);
  EXPECT_FALSE(text.At(1, 1)->IsBomb());
}

TEST(CheckBombs, NeitherSwapPieceOfTheColourMakesNoBomb) {
  TextBoard text({"A B W D", "R R R R"});
  Scan(text);
  Swiped(text, 0, 1, 0.0f, {1, 1});
  text.board().findMatches->CheckBombs(MatchType{3, "R"});
  for (int c = 0; c < 4; ++c) EXPECT_FALSE(text.At(c, 0)->IsBomb());
}

}  // namespace
}  // namespace m3
