// The clearing: which shape makes which bomb on which piece, obstacle hits, goals and score.
#include <gtest/gtest.h>

#include "board/BackgroundTile.h"
#include "flow/GoalManager.h"
#include "flow/ScoreManager.h"
#include "tests/board/BoardTestHelpers.h"

namespace m3 {
namespace {

// Clears hand-drawn boards with DestroyMatches and checks the bombs, tile hit points, goal counts
// and score that result. Boards are drawn top row first, so the last string is row 0. Most tests
// call Scan first, because the clearing works on the marks and the list it leaves. Swiped then
// names the swap pair, which decides the pieces that can become a bomb, and must run before
// DestroyMatches.
enum class Made { None, Row, Column, Adjacent, Color };

Made KindOf(const Dot& d) {
  if (d.isRowBomb) return Made::Row;
  if (d.isColumnBomb) return Made::Column;
  if (d.isAdjacentBomb) return Made::Adjacent;
  if (d.isColorBomb) return Made::Color;
  return Made::None;
}

// Cells are (column, row) pairs. The angle goes on the swiped piece; where a line of four makes a
// bomb, 0 gives a row bomb and 90 a column bomb.
struct Shape {
  const char* name;
  std::vector<std::string> rows;
  std::pair<int, int> swiped;
  std::pair<int, int> partner;
  float angle;
  Made made;
  std::pair<int, int> bombAt;  // where the bomb must stand (ignored for None)
};

class BombShape : public ::testing::TestWithParam<Shape> {};

TEST_P(BombShape, MakesItsBombOnTheSwapPairOnly) {
  const Shape& s = GetParam();
  TextBoard text(s.rows);
  Scan(text);
  Swiped(text, s.swiped.first, s.swiped.second, s.angle, s.partner);
  // Collected before the clearing, because afterwards a cleared cell no longer leads to its piece.
  // The pointers stay readable, as destruction is only pending until a later frame and none runs
  // here.
  std::vector<Dot*> all;
  for (int c = 0; c < text.board().width; ++c) {
    for (int r = 0; r < text.board().height; ++r) all.push_back(text.At(c, r));
  }
  Dot* expected = text.At(s.bombAt.first, s.bombAt.second);
  text.board().DestroyMatches();
  int bombs = 0;
  for (Dot* d : all) {
    if (d != nullptr && KindOf(*d) != Made::None) ++bombs;
  }
  if (s.made == Made::None) {
    EXPECT_EQ(bombs, 0);
    return;
  }
  EXPECT_EQ(bombs, 1);
  EXPECT_EQ(KindOf(*expected), s.made);
  // The new bomb stands in the cleared line, yet it must outlive the clearing.
  EXPECT_FALSE(expected->object().destroyPending());
}

// Four in line make a row or column bomb, five a colour bomb, six nothing. An L, T or cross of 3 +
// 3 - 1 = 5 pieces makes an adjacent bomb. Crossed lines go by the longer one: 4 + 3 - 1 = 6
// pieces still give a row bomb, 5 + 3 - 1 = 7 a colour bomb. Two separate threes also come to six
// pieces but make no bomb, and neither does a four that holds neither swap piece.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BombShape,
    ::testing::Values(
        Shape{"FourInARow", {"A B W D", "R R R R"}, {1, 0}, {1, 1}, 0.0f, Made::Row, {1, 0}},
        Shape{"FourInAColumn",
              {"R A", "R B", "R A", "R B"},
              {0, 2},
              {1, 2},
              90.0f,
              Made::Column,
              {0, 2}},
        Shape{"FourWithThePartnerOnly",
              {"A B W D", "R R R R"},
              {2, 1},
              {2, 0},
              90.0f,
              Made::Column,
              {2, 0}},
        Shape{"Five", {"A B W D E", "R R R R R"}, {4, 0}, {4, 1}, 0.0f, Made::Color, {4, 0}},
        Shape{"Six", {"A B W D E F", "R R R R R R"}, {0, 0}, {0, 1}, 0.0f, Made::None, {0, 0}},
        Shape{"LAtTheArmEnd",
              {"R A B", "R B A", "R R R"},
              {2, 0},
              {2, 1},
              0.0f,
              Made::Adjacent,
              {2, 0}},
        Shape{"T", {"R R R", "A R B", "B R A"}, {1, 0}, {0, 0}, 90.0f, Made::Adjacent, {1, 0}},
        Shape{"Cross", {"A R B", "R R R", "B R A"}, {1, 2}, {0, 2}, 90.0f, Made::Adjacent, {1, 2}},
        Shape{"FourCrossedByThree",
              {"A R B W", "R R R R", "B R W A"},
              {3, 1},
              {3, 2},
              0.0f,
              Made::Row,
              {3, 1}},
        Shape{"FiveCrossedByThree",
              {"A R B W D", "R R R R R", "B R W A E"},
              {4, 1},
              {4, 0},
              0.0f,
              Made::Color,
              {4, 1}},
        Shape{"TwoSeparateThrees",
              {"G G G A", "B W D E", "R R R F"},
              {0, 0},
              {0, 1},
              0.0f,
              Made::None,
              {0, 0}},
        Shape{"AGroupAwayFromTheSwap",
              {"R R R R", "A B W D"},
              {0, 0},
              {1, 0},
              0.0f,
              Made::None,
              {0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Clearing, ThreeListedPiecesMakeNoBombHoweverManyASweepMarked) {
  TextBoard text({"A B W D", "R R- R E"});
  text.Step();
  // The scan lists the three R, while the row bomb on (1, 0) also marks the E on (3, 0). Four
  // pieces are cleared, but the bomb choice counts only the three listed.
  Scan(text);
  Swiped(text, 0, 0, 0.0f, {0, 1});
  Dot* swiped = text.At(0, 0);
  Dot* swept = text.At(3, 0);
  text.board().DestroyMatches();
  EXPECT_FALSE(swiped->IsBomb());
  EXPECT_TRUE(swiped->object().destroyPending());
  EXPECT_TRUE(swept->object().destroyPending());
}

TEST(Clearing, AnAdjacentBombGoesOnThePartnerAfterTheSwipedPieceWasCleared) {
  TextBoard text({"R A B", "R B A", "R R R"});
  Scan(text);
  Swiped(text, 2, 1, -90.0f, {2, 0});
  Dot* partner = text.At(2, 0);
  // Destroying the object and emptying its cell by hand stands for a swiped piece cleared earlier.
  // The bomb for the five-piece L can then only go to the partner on (2, 0).
  text.runtime().Destroy(text.At(2, 1)->object());
  text.board().allDots(2, 1) = {};
  text.Step();  // the swiped piece is gone; the board still knows it had one
  ASSERT_TRUE(text.board().hasCurrentDot());
  text.board().DestroyMatches();
  EXPECT_TRUE(partner->isAdjacentBomb);
}

TEST(Clearing, EveryClearedPieceScoresBaseTimesStreakAndCountsForItsGoal) {
  TextBoardOptions options;
  options.goals = {BlankGoal{3, 0, "", "R"}};
  TextBoard text({"A B W", "R R R"}, options);
  Scan(text);
  text.board().streakValue = 2;
  text.board().DestroyMatches();
  // Three pieces at 20 points, times the streak of 2, give 120.
  EXPECT_EQ(text.runtime().Find<ScoreManager>()->score, 3 * 20 * 2);
  EXPECT_EQ(text.runtime().Find<GoalManager>()->levelGoals[0].numberCollected, 3);
}

TEST(Clearing, NothingMarkedStillLogsAndStartsTheCollapse) {
  TextBoard text({"A B", "B A"});
  const std::size_t routines = text.runtime().RoutineCount();
  text.board().DestroyMatches();
  EXPECT_TRUE(text.runtime().log().Contains("Checking to decrease the rows"));
  EXPECT_EQ(text.runtime().RoutineCount(), routines + 1);
  EXPECT_NE(text.At(0, 0), nullptr);
}

TEST(Clearing, EachClearedPieceLeavesAHalfSecondBurst) {
  TextBoard text({"A B W", "R R R"});
  Scan(text);
  text.board().DestroyMatches();
  auto bursts = [&] {
    int n = 0;
    for (const auto& o : text.runtime().objects()) n += o->name() == "Destroy Effect";
    return n;
  };
  EXPECT_EQ(bursts(), 3);
  // At 60 frames a second, half a second is 30 frames: 29 leave the bursts standing and one more
  // removes them.
  text.Step(29);
  EXPECT_EQ(bursts(), 3);
  text.Step();
  EXPECT_EQ(bursts(), 0);
}

// ------------------------------------------------------------------ obstacles

TEST(Obstacles, ABreakableTileWithTwoHitPointsFadesThenBreaksAndCounts) {
  TextBoardOptions options;
  options.goals = {BlankGoal{1, 0, "", "Breakable"}};
  TextBoard text({"A B W", "R K2:R R"}, options);
  BackgroundTile* tile = text.board().breakableTiles(1, 0).get();
  Scan(text);
  text.board().DestroyMatches();
  // One hit takes the tile from 2 to 1 and halves its alpha; the same tile object stays in its
  // cell.
  EXPECT_EQ(tile->hitPoints, 1);
  EXPECT_FLOAT_EQ(tile->alpha(), 0.5f);
  EXPECT_EQ(text.board().breakableTiles(1, 0).get(), tile);

  TextBoard again({"A B W", "R K2:R R"}, options);
  BackgroundTile* second = again.board().breakableTiles(1, 0).get();
  // The first board's line is already gone, so a fresh board starts at the last hit point. The hit
  // empties the board's cell at once, while the tile object lives on to report to the goal.
  second->hitPoints = 1;
  Scan(again);
  again.board().DestroyMatches();
  EXPECT_FALSE(again.board().breakableTiles(1, 0));
  auto& goal = again.runtime().Find<GoalManager>()->levelGoals[0];
  EXPECT_EQ(goal.numberCollected, 0);  // the tile reports on its own next frame
  again.Step();
  EXPECT_EQ(goal.numberCollected, 1);
  again.Step();
  EXPECT_TRUE(again.runtime().FindAll<BackgroundTile>().empty());
}

TEST(Obstacles, AMarkedLockedPieceIsClearedAndItsLockTakesAHit) {
  TextBoard text({"A B W", "R L2:R R"});
  Scan(text);
  text.board().DestroyMatches();
  EXPECT_EQ(text.board().PieceAt(1, 0), nullptr);
  EXPECT_EQ(text.board().lockTiles(1, 0)->hitPoints, 1);
}

TEST(Obstacles, ConcreteBetweenTwoClearedPiecesTakesTwoHits) {
  TextBoard text({"R C3 R", "R A R", "R B R"});
  Scan(text);
  text.board().DestroyMatches();
  // Both outer columns are cleared, so the concrete is hit from the left and from the right: 3 - 2
  // = 1, with the alpha halved twice, 1 to 0.5 to 0.25.
  EXPECT_EQ(text.board().concreteTiles(1, 2)->hitPoints, 1);
  EXPECT_FLOAT_EQ(text.board().concreteTiles(1, 2)->alpha(), 0.25f);
}

// The R cleared on (0, 0) has neighbours at column -1 and row -1, which do not exist; the concrete
// above it breaks on one hit.
TEST(Obstacles, ConcreteOnTheEdgeIsHitWithoutLookingOutsideTheBoard) {
  TextBoard text({"C A B", "R R R"});
  Scan(text);
  text.board().DestroyMatches();
  EXPECT_FALSE(text.board().concreteTiles(0, 1));
}

TEST(Obstacles, HittingSlimeStopsItSpreadingThisTurn) {
  TextBoard text({"S2 A B", "R R R"});
  Scan(text);
  text.board().DestroyMatches();
  // The R cleared below takes the slime from 2 to 1. It need not break to hold back the spread.
  EXPECT_EQ(text.board().slimeTiles(0, 1)->hitPoints, 1);
  EXPECT_FALSE(text.board().makeSlime);
}

TEST(Obstacles, RowAndColumnHitsReachOnlyConcrete) {
  TextBoard text({"C A C", "K:B C S"});
  text.board().BombRow(1);
  // Column 2 holds the slime on (2, 0), which must survive, and the concrete on (2, 1), which the
  // row hit has reached before.
  text.board().BombColumn(2);
  EXPECT_FALSE(text.board().concreteTiles(0, 1));
  EXPECT_FALSE(text.board().concreteTiles(2, 1));
  EXPECT_TRUE(text.board().concreteTiles(1, 0));  // neither in row 1 nor in column 2
  EXPECT_TRUE(text.board().slimeTiles(2, 0));
  EXPECT_TRUE(text.board().breakableTiles(0, 0));
}

TEST(Obstacles, ATileWithNoHitPointsRemovesItselfOnItsFirstFrameAndCounts) {
  TextBoardOptions options;
  options.goals = {BlankGoal{1, 0, "", "Lock"}};
  options.authored.hitPoints[TileKind::Lock] = 0;
  TextBoard text({"L:A B"}, options);
  // No clearing runs here: the lock's own first frame finds 0 hit points and reports to the goal.
  text.Step();
  EXPECT_EQ(text.runtime().Find<GoalManager>()->levelGoals[0].numberCollected, 1);
}

}  // namespace
}  // namespace m3
