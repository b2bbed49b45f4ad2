// Swipe sectors, refusals, the settling of a swap and the glide.
#include <gtest/gtest.h>

#include "board/FindMatches.h"
#include "flow/EndGameManager.h"
#include "tests/support/TextBoard.h"

namespace m3 {
namespace {

// No swap on this board lines anything up.
const std::vector<std::string> kQuiet = {"A B W", "D E F", "G H I"};

struct Sector {
  // Degrees, counted from the right and positive upwards, so 90 is up and -90 is down.
  float angle;
  int column;  // where the centre piece (1, 1) is headed; (1, 1) when nothing moves
  int row;
};

class SwipeSector : public ::testing::TestWithParam<Sector> {};

// The centre piece has a free neighbour on all four sides, so the angle alone decides where it
// goes.
TEST_P(SwipeSector, PicksTheDirectionFromTheAngle) {
  TextBoard text(kQuiet);
  // Fetched before the swipe, because afterwards (1, 1) may hold the swap partner.
  Dot* centre = text.At(1, 1);
  text.SwipeAngle(1, 1, GetParam().angle);
  EXPECT_FLOAT_EQ(centre->SwipeAngle, GetParam().angle);
  EXPECT_EQ(centre->column, GetParam().column);
  EXPECT_EQ(centre->row, GetParam().row);
  const bool moved = GetParam().column != 1 || GetParam().row != 1;
  EXPECT_EQ(text.board().currentState, moved ? GameState::wait : GameState::move);
}

// The angles sit on and just past each border. 45 still belongs to right, 135 to up and -135 to
// left, while -45 belongs to neither down nor right and moves nothing; half a degree on, -44.5 is
// right again.
INSTANTIATE_TEST_SUITE_P(Angles, SwipeSector,
                         ::testing::Values(Sector{0.0f, 2, 1}, Sector{45.0f, 2, 1},
                                           Sector{45.5f, 1, 2}, Sector{135.0f, 1, 2},
                                           Sector{135.5f, 0, 1}, Sector{180.0f, 0, 1},
                                           Sector{-135.0f, 0, 1}, Sector{-134.5f, 1, 0},
                                           Sector{-90.0f, 1, 0}, Sector{-45.0f, 1, 1},
                                           Sector{-44.5f, 2, 1}));

// The sector borders lie on these very values, so the comparison is exact: an angle rounded to
// slightly above 45 would turn a swipe to the right into one upwards.
TEST(Swipe, ExactDiagonalsGiveExactAngles) {
  for (float angle : {45.0f, 135.0f, -135.0f, -45.0f}) {
    TextBoard text(kQuiet);
    text.SwipeAngle(1, 1, angle);
    // The swiped piece may have left (1, 1) by now, so its angle is read through currentDot.
    EXPECT_EQ(text.At(1, 1) ? text.board().currentDot->SwipeAngle : 0.0f, angle);
  }
}

// From the centre this angle goes left, but column 0 has no left neighbour. The swipe is not
// dropped: the next test accepts it as down, so the piece goes from row 1 to row 0.
TEST(Swipe, MinusOneThirtyFiveInColumnZeroFallsThroughToDown) {
  TextBoard text(kQuiet);
  Dot* piece = text.At(0, 1);
  text.SwipeAngle(0, 1, -135.0f);
  EXPECT_EQ(piece->column, 0);
  EXPECT_EQ(piece->row, 0);
}

TEST(Swipe, OnlyASwipeLongerThanTheResistCounts) {
  TextBoard text(kQuiet);
  Dot* piece = text.At(0, 0);
  text.QueueSwipe({0.0f, 0.0f}, {0.8f, 0.0f});
  text.Step();
  EXPECT_EQ(piece->column, 0);
  EXPECT_EQ(text.board().currentState, GameState::move);
  // A swipe that is too short is dropped before a current piece is chosen, unlike the refused
  // swaps further down, which do leave one set.
  EXPECT_FALSE(text.board().hasCurrentDot());
  text.QueueSwipe({0.0f, 0.0f}, {1.2f, 0.0f});
  text.Step();
  EXPECT_EQ(piece->column, 1);
}

struct Refusal {
  const char* name;
  std::vector<std::string> rows;
  // The cell of the piece that is swiped; the obstacle is its neighbour, the board's edge or its
  // own lock.
  int column;
  int row;
  const char* direction;
};

class SwipeRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(SwipeRefused, LeavesTheBoardAsItWasAndInMove) {
  const Refusal& r = GetParam();
  TextBoard text(r.rows);
  const auto before = text.Rows();
  Dot* piece = text.At(r.column, r.row);
  text.Swipe(r.column, r.row, r.direction);
  EXPECT_EQ(text.board().currentState, GameState::move);
  EXPECT_EQ(text.board().currentDot.get(), piece);  // set even though the swap was refused
  EXPECT_EQ(piece->column, r.column);
  EXPECT_EQ(piece->row, r.row);
  // An undone swap takes 60 frames after the swipe to settle, so 70 frames would also bring a late
  // move or undo to light.
  text.Step(70);
  EXPECT_EQ(text.Rows(), before);
}

// Row 0 is the second string. In LockedTarget, for example, the swipe starts on the E at (1, 0)
// and the lock sits on its right neighbour at (2, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeRefused,
    ::testing::Values(Refusal{"RightEdge", {"A B W", "D E F"}, 2, 0, "right"},
                      Refusal{"TopEdge", {"A B W", "D E F"}, 1, 1, "up"},
                      Refusal{"LockedPiece", {"A B W", "D L:E F"}, 1, 0, "right"},
                      Refusal{"LockedTarget", {"A B W", "D E L:F"}, 1, 0, "right"},
                      Refusal{"Hole", {"A B W", "D E #"}, 1, 0, "right"},
                      Refusal{"Concrete", {"A B W", "D E C"}, 1, 0, "right"},
                      Refusal{"Slime", {"A B W", "D E S"}, 1, 0, "right"},
                      Refusal{"EmptyCell", {"A B W", "D E ."}, 1, 0, "right"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Swipe, APressWhileBusyIsMeasuredFromTheLastPressRecordedInMove) {
  TextBoard text(kQuiet);
  Dot* piece = text.At(0, 0);
  text.QueueSwipe({0.0f, 0.0f}, {0.0f, 0.0f});  // a tap in move records (0, 0)
  text.Step();
  text.board().currentState = GameState::pause;
  text.runtime().QueuePress({0.4f, 0.0f});  // not recorded while busy
  // The press has to be handled while the board is still paused, so a frame runs before the state
  // returns to move.
  text.Step();
  text.board().currentState = GameState::move;
  text.runtime().QueueRelease({1.3f, 0.0f});  // 1.3 from (0, 0), only 0.9 from the busy press
  text.Step();
  EXPECT_EQ(piece->column, 1);
}

// At 60 frames a second the half-second wait is 30 frames. The swipe takes frame 1, so the check
// falls on frame 31 and the release, another 30 frames later, on frame 61.
TEST(Swap, WithoutALineIsUndoneAfterHalfASecondAndFreeAndReleasedASecondAfterTheSwipe) {
  TextBoard text(kQuiet);
  Dot* a = text.At(0, 0);
  Dot* b = text.At(1, 0);
  text.Swipe(0, 0, "right");  // frame 1
  EXPECT_EQ(a->column, 1);
  EXPECT_EQ(b->column, 0);
  text.Step(29);  // frame 30
  EXPECT_EQ(a->column, 1);
  text.Step();  // frame 31: the check, 0.5 s after the swipe
  EXPECT_EQ(a->column, 0);
  EXPECT_EQ(b->column, 1);
  text.Step(29);  // frame 60
  // The pieces are back in their cells since frame 31, but the board stays in wait for the second
  // half second, so no new swipe can start yet.
  EXPECT_EQ(text.board().currentState, GameState::wait);
  text.Step();  // frame 61
  EXPECT_EQ(text.board().currentState, GameState::move);
  EXPECT_FALSE(text.board().hasCurrentDot());
  // The counter still shows its full 30: a swap that is undone costs no move.
  EXPECT_EQ(text.runtime().Find<EndGameManager>()->currentCounterValue, 30);
  EXPECT_EQ(text.Rows(), kQuiet);
}

struct Charge {
  GameType type;
  // The counter starts at 30, so 29 means one move was charged and 30 means none.
  int counterAfter;
};

class MoveCharge : public ::testing::TestWithParam<Charge> {};

TEST_P(MoveCharge, IsOneMoveOnAMovesLevelAndNoneOnATimeLevel) {
  TextBoardOptions options;
  options.requirements = {GetParam().type, 30};
  // A goal the move does not meet: with none at all, the first cleared piece wins the level.
  options.goals = {{99, 0, "", "Z"}};
  // With every draw scripted as 0, whatever the turn draws after the clearing is the same on each
  // run.
  options.random = std::vector<std::int64_t>(200, 0);
  TextBoard text({"A B W D", "B A A E"}, options);
  text.Swipe(0, 0, "up");  // the A above comes down: the bottom row reads A A A E
  // The swipe ran in frame 1, so this stops at frame 31, the frame in which the swap is checked
  // and the move charged.
  text.Step(30);
  EXPECT_EQ(text.runtime().Find<EndGameManager>()->currentCounterValue, GetParam().counterAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, MoveCharge,
                         ::testing::Values(Charge{GameType::Moves, 29},
                                           Charge{GameType::Time, 30}));

TEST(Swap, ALineElsewhereDoesNotKeepTheSwap) {
  // The top row already holds a line; the swap itself lines nothing up.
  TextBoard text({"X X X", "A B W", "D E F"});
  Dot* piece = text.At(0, 0);
  text.Swipe(0, 0, "right");
  text.Step(30);
  // The line in the top row is found and marked, yet the swap is undone and the counter keeps its
  // 30: what counts is whether the swapped pieces are part of a line, not whether the board has
  // one.
  EXPECT_TRUE(text.At(0, 2)->isMatched);
  EXPECT_EQ(piece->column, 0);  // undone
  EXPECT_EQ(text.runtime().Find<EndGameManager>()->currentCounterValue, 30);
}

TEST(Swap, AColourBombTakesEveryPieceOfItsPartnersColour) {
  TextBoard text({"R A R", "* R B"});
  Dot* bomb = text.At(0, 0);
  text.Step();  // the bomb is made once the pieces have started
  ASSERT_TRUE(bomb->isColorBomb);
  text.Swipe(0, 0, "right");
  // The marks are there right after the swipe, without the half-second wait that an ordinary swap
  // needs before its check.
  EXPECT_TRUE(bomb->isMatched);
  EXPECT_TRUE(text.At(0, 1)->isMatched);
  EXPECT_TRUE(text.At(2, 1)->isMatched);
  // The bomb itself, now in its partner's old cell; it goes together with the colour it took.
  EXPECT_TRUE(text.At(1, 0)->isMatched);
  EXPECT_FALSE(text.At(1, 1)->isMatched);
  EXPECT_FALSE(text.At(2, 0)->isMatched);
}

// With a bomb on both sides there is no ordinary colour to take, so the bombs themselves are the
// target: the two swapped ones and the two in the top row, which took no part in the swap.
TEST(Swap, TwoColourBombsTakeEveryColourBomb) {
  TextBoard text({"* A *", "* * B"});
  text.Step();
  text.Swipe(0, 0, "right");
  for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {0, 1}, {2, 1}}) {
    EXPECT_TRUE(text.At(c, r)->isMatched) << c << "," << r;
  }
  EXPECT_FALSE(text.At(1, 1)->isMatched);
}

TEST(Swap, APartnerThatVanishedDuringTheWaitIsHandledWithoutACrash) {
  TextBoard text(kQuiet);
  Dot* piece = text.At(0, 0);
  text.Swipe(0, 0, "right");
  text.runtime().Destroy(text.At(0, 0)->object());  // the partner, now on (0, 0)
  // This runs past both the undo at frame 31 and the release at frame 61. The undo has only one
  // piece left to move back, so (1, 0) stays empty, and the board must still return to move.
  text.Step(60);
  EXPECT_EQ(piece->column, 0);
  EXPECT_EQ(text.board().currentState, GameState::move);
  EXPECT_EQ(text.board().PieceAt(1, 0), nullptr);
  EXPECT_EQ(text.board().PieceAt(0, 0), piece);
}

TEST(Glide, APieceTenRowsAboveLandsOnItsSeventhStep) {
  TextBoardOptions options = Frozen();
  // The piece starts ten rows above its cell, at y = 10.
  options.authored.offSet = 10;
  TextBoard text({"A"}, options);
  Dot* piece = text.At(0, 0);
  text.Step(6);
  EXPECT_GT(piece->object().position().y, 0.0f);
  text.Step();
  // The comparison is exact, since the glide has to end on the cell itself and not merely close to
  // it.
  EXPECT_EQ(piece->object().position(), (Vec2{0.0f, 0.0f}));
}

TEST(Glide, ARegisteredPieceStartsNoScanButASwappedOneDoes) {
  TextBoardOptions options = Frozen();
  TextBoard text({"A B", "B A"}, options);
  text.Step(10);
  // The pieces have been put on the grid and ten frames have passed, but no routine is running:
  // taking a first cell is not a move that needs a scan.
  EXPECT_EQ(text.runtime().RoutineCount(), 0u);
  text.board().currentState = GameState::move;
  text.Swipe(0, 0, "right");
  // The settling routine, and one scan per piece that took a new cell in the same frame.
  EXPECT_EQ(text.runtime().RoutineCount(), 3u);
  text.Step();
  // Both scans end within a frame and only the settling routine is left, still waiting for its
  // half second.
  EXPECT_EQ(text.runtime().RoutineCount(), 1u);
  text.Step(5);
  EXPECT_EQ(text.runtime().RoutineCount(), 1u);  // the pieces glide on without new scans
}

struct FirstBomb {
  const char* name;
  // The method that makes the bomb and, below it, the flag it sets, both as member pointers, so
  // that one test body serves all four kinds.
  void (Dot::*make)();
  bool Dot::*flag;
  const char* tag;  // the piece's tag once it is that bomb
};

class BombRefusal : public ::testing::TestWithParam<FirstBomb> {};

TEST_P(BombRefusal, ABombOfOneKindRefusesEveryOtherAndKeepsItsOneMarker) {
  TextBoard text({"A"});
  Dot* piece = text.At(0, 0);
  text.Step();
  (piece->*GetParam().make)();
  // The list includes the kind already made, so repeating the same call must not add a second
  // marker either.
  for (auto make :
       {&Dot::MakeRowBomb, &Dot::MakeColumnBomb, &Dot::MakeAdjacentBomb, &Dot::MakeColorBomb}) {
    (piece->*make)();
  }
  EXPECT_TRUE(piece->*GetParam().flag);
  // The flags are bools and add up as 0 or 1, so the sum is the number of kinds the piece claims
  // to be.
  const int kinds =
      piece->isRowBomb + piece->isColumnBomb + piece->isAdjacentBomb + piece->isColorBomb;
  EXPECT_EQ(kinds, 1);
  // Each bomb hangs its marker on the piece as a child; a refused call that still created one
  // would leave two.
  EXPECT_EQ(piece->object().children().size(), 1u);
  EXPECT_EQ(piece->object().tag(), Tag(GetParam().tag));
}

// Row, column and adjacent bombs keep the piece's tag A; only the colour bomb replaces it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BombRefusal,
    ::testing::Values(FirstBomb{"Row", &Dot::MakeRowBomb, &Dot::isRowBomb, "A"},
                      FirstBomb{"Column", &Dot::MakeColumnBomb, &Dot::isColumnBomb, "A"},
                      FirstBomb{"Adjacent", &Dot::MakeAdjacentBomb, &Dot::isAdjacentBomb, "A"},
                      FirstBomb{"Color", &Dot::MakeColorBomb, &Dot::isColorBomb, "Color Bomb"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Bombs, AColourBombLosesItsColour) {
  TextBoard text({"A"});
  Dot* piece = text.At(0, 0);
  text.Step();
  piece->MakeColorBomb();
  EXPECT_EQ(piece->object().tag(), Tag("Color Bomb"));
  // The text grid shows the piece as * and no longer as A, in keeping with its new tag.
  EXPECT_EQ(text.Rows(), (std::vector<std::string>{"*"}));
}

}  // namespace
}  // namespace m3
