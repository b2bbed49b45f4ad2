// Slime growth, the deadlock tests and the shuffle, and the end-of-turn hooks into the level flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/BackgroundTile.h"
#include "board/HintManager.h"
#include "flow/AlertPanelController.h"
#include "flow/EndGameManager.h"
#include "flow/ScoreManager.h"
#include "services/AdsManagerBonus.h"
#include "tests/board/BoardTestHelpers.h"

namespace m3 {
namespace {

// ------------------------------------------------------------------ slime

struct Spread {
  const char* name;
  // The strings run from the top row down, while row 0 is the bottom one, so the last string is
  // row 0.
  std::vector<std::string> rows;
  // Column first, then row: {0, 1} in the first case is the S, one cell above the G.
  std::pair<int, int> slime;
  // One step towards the chosen neighbour; the zero vector means that no side qualifies.
  Vec2 direction;
};

class SlimeDirection : public ::testing::TestWithParam<Spread> {};

// The cases rank the sides by leaving several open at once: with pieces all round, right wins, and
// with the right cell empty, left wins over up and down. The edges add limits of their own: column
// 0 skips right although the E is there, and the bottom and top rows answer zero although a piece
// lies directly above or below.
TEST_P(SlimeDirection, IsTheFirstOfRightLeftUpDown) {
  TextBoard text(GetParam().rows);
  const Vec2 got = text.board().CheckForAdjacent(GetParam().slime.first, GetParam().slime.second);
  EXPECT_EQ(got, GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SlimeDirection,
    ::testing::Values(
        Spread{"ColumnZeroGoesUpNeverRight", {"A B D", "S E F", "G H I"}, {0, 1}, {0.0f, 1.0f}},
        Spread{"InsideGoesRight", {"A B D", "E S F", "G H I"}, {1, 1}, {1.0f, 0.0f}},
        Spread{"InsideWithoutRightGoesLeft", {"A B D", "E S .", "G H I"}, {1, 1}, {-1.0f, 0.0f}},
        Spread{"LastColumnGoesLeft", {"A B D", "E F S", "G H I"}, {2, 1}, {-1.0f, 0.0f}},
        Spread{"RowZeroNeverUp", {"A B D", "E F G", ". S ."}, {1, 0}, {0.0f, 0.0f}},
        Spread{"DownWhenNothingElse", {"A . D", ". S .", "G H I"}, {1, 1}, {0.0f, -1.0f}},
        Spread{"TopRowNeverDown", {". S .", "E F G", "H I J"}, {1, 2}, {0.0f, 0.0f}}),
    [](const auto& param) { return std::string(param.param.name); });

// Each attempt takes two draws, one per axis. On this 3 by 3 board the bound of 2 keeps them to 0
// and 1, so slime in column 2 or row 2 would not be picked as a starting cell.
TEST(SlimeGrowth, NeverDrawsTheLastColumnOrTheTopRowAndTakesThePieceWithoutScore) {
  TextBoardOptions options;
  // Attempt 1 draws (0, 0): no slime there. Attempt 2 draws (1, 1): slime, spreads right.
  options.random = std::vector<std::int64_t>{0, 0, 1, 1};
  TextBoard text({"A B D", "E S F", "G H I"}, options);
  // Tracing starts after the board is built, so the four recorded draws belong to MakeNewSlime
  // alone: two attempts of two draws.
  text.runtime().random().SetTracing(true);
  // A Ref can be asked later whether its piece still exists; a raw pointer would dangle once the
  // slime has taken the piece.
  const Ref<Dot> eaten = text.At(2, 1)->ref();
  text.board().MakeNewSlime();
  const auto& trace = text.runtime().random().trace();
  ASSERT_EQ(trace.size(), 4u);
  for (const auto& draw : trace) {
    EXPECT_EQ(draw.lo, 0);
    EXPECT_EQ(draw.hi, 2);  // width - 1 and height - 1
  }
  // The tile is in place as soon as the call returns, and the cell no longer counts as fillable,
  // so a refill has to leave it alone.
  EXPECT_TRUE(text.board().slimeTiles(2, 1));
  EXPECT_FALSE(text.board().IsFillable(2, 1));
  text.Step();
  EXPECT_FALSE(eaten);
  EXPECT_EQ(text.runtime().Find<ScoreManager>()->score, 0);
  // Index 1 is the middle string: the old slime stays at column 1 and the new one replaces the F.
  EXPECT_EQ(text.Rows()[1], "E S S");
}

TEST(SlimeGrowth, ATurnThatHitSlimeGrowsNone) {
  TextBoard text({"A B D", "E S F", "G H I"}, {});
  // The flag has to stop the call before it looks for a cell. A count of zero draws shows that,
  // and also that building this board draws nothing.
  text.board().makeSlime = false;
  text.board().CheckToMakeSlime();
  EXPECT_EQ(text.runtime().random().drawCount(), 0);
}

TEST(SlimeGrowth, GivesUpAfterTwoHundredAttempts) {
  TextBoardOptions options;
  options.random = std::vector<std::int64_t>(400, 0);  // always (0, 0), which holds no slime
  TextBoard text({"A B D", "E S F", "G H I"}, options);
  text.board().MakeNewSlime();
  // Two draws per attempt make 400 / 2 = 200 attempts, exactly the length of the script. The slime
  // at (1, 1) could have spread, but no draw reached it.
  EXPECT_EQ(text.runtime().random().drawCount(), 400);
  EXPECT_TRUE(text.runtime().log().Contains("200"));
  EXPECT_FALSE(text.board().slimeTiles(2, 1));
}

// ------------------------------------------------------------------ deadlock tests

TEST(TrialSwap, ChangesNothingAndSeesOnlyTheGrid) {
  TextBoard text({"A B A A"});
  const auto before = text.Rows();
  // Swapping columns 0 and 1 gives B A A A, a line of three; swapping columns 1 and 2 gives A A B
  // A, which has none.
  EXPECT_TRUE(text.board().SwitchAndCheck(0, 0, {1.0f, 0.0f}));
  EXPECT_FALSE(text.board().SwitchAndCheck(1, 0, {1.0f, 0.0f}));
  EXPECT_EQ(text.Rows(), before);
  // The piece's own coordinates are checked as well as the grid, because a trial that moved only
  // one of the two would leave them disagreeing.
  EXPECT_EQ(text.At(0, 0)->column, 0);
}

TEST(TrialSwap, TowardsAnEmptyCellTestsTheUnchangedGrid) {
  // The A A A in the top row is already there, so the answer is true although the B has nothing to
  // trade places with. Without that line the same call answers false.
  TextBoard lined({"A A A", "B . D"});
  EXPECT_TRUE(lined.board().SwitchAndCheck(0, 0, {1.0f, 0.0f}));
  TextBoard quiet({"A B A", "B . D"});
  EXPECT_FALSE(quiet.board().SwitchAndCheck(0, 0, {1.0f, 0.0f}));
}

TEST(TrialSwap, AHoleBreaksALine) {
  // Three A's share the row, but only two of them are neighbours, so the cells on both sides of
  // the hole must not be joined into one run.
  TextBoard text({"A # A A"});
  EXPECT_FALSE(text.board().CheckForMatches());
}

TEST(Deadlock, AColourBombSwapAndASwapOfALockedPieceAreNoMoves) {
  TextBoard bomb({"B D", "* A", "B A"});
  // The bomb is made once the pieces have started, so a frame has to run before the deadlock test.
  bomb.Step();
  // In play a bomb swap clears pieces without a line, yet the deadlock test counts only swaps that
  // line something up, and no swap here does.
  EXPECT_TRUE(bomb.board().IsDeadlocked());
  TextBoard locked({"A L:B A A"});
  // Trading columns 0 and 1 would give B A A A, but the B is locked, and no other swap makes a
  // line.
  EXPECT_TRUE(locked.board().IsDeadlocked());
  TextBoard beside({"L:B A B A A"});  // a lock elsewhere leaves the free swap of A and B
  EXPECT_FALSE(beside.board().IsDeadlocked());
}

struct Threshold {
  int count;
  bool low;   // CheckPossibleMoves shuffles
  bool high;  // PossibleMovesOverTheLimit shuffles
};

class MoveSupply : public ::testing::TestWithParam<Threshold> {};

// Both boards have a free move (the top row can become B A A A), so a deadlock cannot cause the
// shuffle and only the planted count decides. Each check gets a fresh board, since a shuffle
// already pending from the first would blur the second.
TEST_P(MoveSupply, ShufflesOnFourOrFewerAndOnMoreThanForty) {
  TextBoard low({"A B A A", "B A B B"});
  low.runtime().Find<HintManager>()->checkPossibleMoves = GetParam().count;
  low.board().CheckPossibleMoves();
  // The shuffle is pending as soon as the call returns, without a frame in between.
  EXPECT_EQ(low.board().pendingShuffles(), GetParam().low ? 1 : 0);
  EXPECT_EQ(low.runtime().log().Contains("IsDeadLocked"), GetParam().low);
  TextBoard high({"A B A A", "B A B B"});
  high.runtime().Find<HintManager>()->checkPossibleMoves = GetParam().count;
  high.board().PossibleMovesOverTheLimit();
  EXPECT_EQ(high.board().pendingShuffles(), GetParam().high ? 1 : 0);
  EXPECT_EQ(high.runtime().log().Contains("Possible moves over the limit"), GetParam().high);
  if (GetParam().high) {
    EXPECT_EQ(high.board().currentState, GameState::pause);
  }
}

// The four counts sit on both sides of the two limits: 4 shuffles and 5 does not, 40 does not and
// 41 does.
INSTANTIATE_TEST_SUITE_P(Counts, MoveSupply,
                         ::testing::Values(Threshold{4, true, false}, Threshold{5, false, false},
                                           Threshold{40, false, false},
                                           Threshold{41, false, true}));

TEST(Deadlock, ABoardWithoutMovesShufflesWhateverTheCount) {
  TextBoard text({"A B D", "D A B"});
  // A count of 20 lies inside the accepted range of 5 to 40, so only the deadlock test can ask for
  // the shuffle. Each letter occurs just twice here, so no swap can line up three.
  text.runtime().Find<HintManager>()->checkPossibleMoves = 20;
  text.board().CheckPossibleMoves();
  EXPECT_EQ(text.board().pendingShuffles(), 1);
}

// A locked piece cannot be swiped, so a line that only a swap of it would make frees nothing:
// the board counts as deadlocked and is shuffled, whatever an earlier hint search counted.
TEST(Deadlock, TheOnlyMoveOnALockIsNoMoveAndTheBoardShuffles) {
  TextBoard stale({"A L:B A A"});
  // This count is planted and contradicts the board; the second half of the test lets the real
  // search produce its own count, 0, and ends in the same shuffle.
  stale.runtime().Find<HintManager>()->checkPossibleMoves = 20;
  stale.board().CheckPossibleMoves();
  EXPECT_EQ(stale.board().pendingShuffles(), 1);

  TextBoard text({"A L:B A A"});
  text.runtime().Find<HintManager>()->FindAllMatches();
  EXPECT_EQ(text.runtime().Find<HintManager>()->checkPossibleMoves, 0);
  text.board().CheckPossibleMoves();
  EXPECT_EQ(text.board().pendingShuffles(), 1);
}

// ------------------------------------------------------------------ the shuffle

std::map<std::string, int> TagCount(TextBoard& text) {
  std::map<std::string, int> count;
  Board& b = text.board();
  for (int c = 0; c < b.width; ++c) {
    for (int r = 0; r < b.height; ++r) {
      // Holes, concrete and empty cells have no piece and are skipped. The tally is by tag, so two
      // equal tallies prove the same mix of colours, not the same objects.
      if (const Dot* d = b.PieceAt(c, r)) ++count[d->object().tag().str()];
    }
  }
  return count;
}

TEST(Shuffle, DealsTheSamePiecesPointFourSecondsAfterItStartsAndLeavesNoLine) {
  TextBoardOptions options;
  options.seed = 5;
  TextBoard text({"A B D E F", "B # D A E", "F A L:B E D", "A D E C F"}, options);
  const auto before = TagCount(text);
  const auto rows = text.Rows();
  text.board().StartRoutine(text.board().ShuffleBoard());
  // At 60 frames a second, 0.4 s is 24 frames: after 23 the old layout must still stand, and the
  // next frame deals.
  text.Step(23);
  EXPECT_EQ(text.Rows(), rows);
  text.Step();
  EXPECT_EQ(TagCount(text), before);
  EXPECT_FALSE(text.board().CheckForMatches());
  // Locks and concrete belong to the cell, so they stay where they were while the pieces move
  // around them.
  EXPECT_TRUE(text.board().lockTiles(2, 1));
  EXPECT_TRUE(text.board().concreteTiles(3, 0));
  EXPECT_EQ(text.At(3, 0), nullptr);
  EXPECT_EQ(text.At(1, 2), nullptr);
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (const Dot* d = text.At(c, r)) {
        // A dealt piece must carry the coordinates of its new cell, or later swaps and falls would
        // start from the old one.
        EXPECT_EQ(d->column, c);
        EXPECT_EQ(d->row, r);
      }
    }
  }
}

TEST(Shuffle, ABoardNoDealCanFreeShufflesAgainAndStaysFrozen) {
  // A 2 by 2 board has no room for a line of three, so every deal ends deadlocked and asks for
  // another shuffle.
  TextBoard text({"A B", "B A"});
  text.board().StartRoutine(text.board().ShuffleBoard());
  text.Step(24);
  EXPECT_EQ(text.board().pendingShuffles(), 1);
  EXPECT_EQ(text.board().currentState, GameState::pause);
  text.Step(24);
  // Still one and not two: the second shuffle has finished and been replaced by a third, so
  // requests do not pile up.
  EXPECT_EQ(text.board().pendingShuffles(), 1);
}

TEST(Shuffle, SkipsPiecesClearedBeforeTheDealAndEmptiesTheCellsItCannotFill) {
  TextBoardOptions options;
  options.seed = 2;
  TextBoard text({"A B D E", "B D E A", "D E A B"}, options);
  text.board().StartRoutine(text.board().ShuffleBoard());
  text.Step(13);  // the pieces are collected
  Board& b = text.board();
  for (int c : {0, 1}) {
    text.runtime().Destroy(b.PieceAt(c, 0)->object());
    // The cell is emptied along with the object, so the grid does not keep pointing at a destroyed
    // piece.
    b.allDots(c, 0) = {};
  }
  text.Step(12);  // the deal
  int pieces = 0;
  std::vector<const Dot*> seen;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) {
      const Dot* d = b.PieceAt(c, r);
      if (d == nullptr) continue;
      ++pieces;
      // A piece dealt into two cells would turn up here a second time.
      EXPECT_EQ(std::count(seen.begin(), seen.end(), d), 0);
      seen.push_back(d);
    }
  }
  // Of the 12 pieces collected 2 are gone, so 10 are dealt and 2 cells stay empty.
  EXPECT_EQ(pieces, 10);
}

// ------------------------------------------------------------------ end-of-turn hooks

struct Ending {
  const char* name;
  // 1 stands for a won level and 2 for a lost one.
  int winOrLose;
  bool win;
  bool lose;
};

class FinishedLevel : public ::testing::TestWithParam<Ending> {};

TEST_P(FinishedLevel, StaysFrozenWithItsOnePanel) {
  TextBoard text({"A B", "B A"});
  Runtime& rt = text.runtime();
  auto* ending = rt.Find<EndGameManager>();
  ending->youWinPanel = rt.CreateEmpty("Win").ref();
  ending->tryAgainPanel = rt.CreateEmpty("Lose").ref();
  ending->pauseOrMove = 1;
  ending->winOrLose = GetParam().winOrLose;
  ending->currentCounterValue = 0;
  // Starting from move makes the pause below a result of the call and not a leftover.
  text.board().currentState = GameState::move;
  text.board().CheckPauseOrMove();
  EXPECT_EQ(text.board().currentState, GameState::pause);
  EXPECT_EQ(ending->youWinPanel->activeSelf(), GetParam().win);
  EXPECT_EQ(ending->tryAgainPanel->activeSelf(), GetParam().lose);
  EXPECT_FALSE(rt.Find<AlertPanelController>()->alertPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Endings, FinishedLevel,
                         ::testing::Values(Ending{"Won", 1, true, false},
                                           Ending{"Lost", 2, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FinishedLevel, ReopenedByTheBonusItDoesNothing) {
  TextBoard text({"A B", "B A"});
  auto* ending = text.runtime().Find<EndGameManager>();
  // Unlike the lost case above, pauseOrMove is 0 and the counter is back at 10, so the recorded
  // loss in winOrLose must not freeze the board again.
  ending->pauseOrMove = 0;
  ending->winOrLose = 2;
  ending->currentCounterValue = 10;
  text.board().currentState = GameState::move;
  text.board().CheckPauseOrMove();
  EXPECT_EQ(text.board().currentState, GameState::move);
}

TEST(AlertPanel, IsReevaluatedBeforeTheBonusAndHiddenAfterIt) {
  TextBoard text({"A B", "B A"});
  Runtime& rt = text.runtime();
  // The panel starts out shown, so finding it hidden at the end is the work of the calls.
  rt.Find<AlertPanelController>()->alertPanel->SetActive(true);
  text.board().CheckAlertPanelActivate();
  EXPECT_TRUE(rt.log().Contains("Check activate alert panel"));
  rt.Find<AdsManagerBonus>()->checkIsAds = 1;
  text.board().CheckAlertPanelActivate();
  EXPECT_FALSE(rt.Find<AlertPanelController>()->alertPanel->activeSelf());
}

}  // namespace
}  // namespace m3
