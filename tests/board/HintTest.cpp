// The hint countdown, the search's exact counting, and the hand-back after a pending shuffle.
#include <gtest/gtest.h>

#include "board/HintManager.h"
#include "tests/board/BoardTestHelpers.h"

namespace m3 {
namespace {

// Checks the hint search and its countdown through the board's HintManager. The search tests call
// FindAllMatches directly and read the count it leaves in checkPossibleMoves; the countdown tests
// only step frames, 300 of them for the 5 s delay. The last test runs the board's refill routine
// and watches when the player gets control back.
HintManager& Hints(TextBoard& text) { return *text.runtime().Find<HintManager>(); }

TEST(HintSearch, CountsEachLineMakingSwapFromBothPieces) {
  TextBoard text({"A B A A"});
  const std::vector<Dot*> found = Hints(text).FindAllMatches();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], text.At(0, 0));
  EXPECT_EQ(found[1], text.At(1, 0));
  // Swapping columns 0 and 1 gives B A A A. The A finds that swap going right and the B going
  // left, so one swap counts as 2.
  EXPECT_EQ(Hints(text).checkPossibleMoves, 2);
  EXPECT_EQ(text.runtime().log().Count("Possible Moves:"), 4u);  // once per eligible piece
}

TEST(HintSearch, APieceIsListedOncePerLineMakingDirection) {
  // The A in the middle lines up column 0, column 2, the top row or the bottom row.
  TextBoard text({"A D A", "B A B", "A E A"});
  const std::vector<Dot*> found = Hints(text).FindAllMatches();
  EXPECT_EQ(std::count(found.begin(), found.end(), text.At(1, 1)), 4);
  EXPECT_EQ(std::count(found.begin(), found.end(), text.At(0, 1)), 1);
  // Four swaps make a line, each counted from both of its pieces: 4 x 2 = 8.
  EXPECT_EQ(Hints(text).checkPossibleMoves, 8);
}

TEST(HintSearch, NeverListsALockedPieceOrASwapWithOne) {
  // Without the lock, the first two pieces would swap into a line, so both sides of that swap must
  // be refused.
  TextBoard text({"A L:B A A"});
  EXPECT_TRUE(Hints(text).FindAllMatches().empty());
  EXPECT_EQ(Hints(text).checkPossibleMoves, 0);
}

TEST(HintSearch, CountsNothingOutsideMove) {
  TextBoard text({"A B A A"});
  text.board().currentState = GameState::pause;
  EXPECT_TRUE(Hints(text).FindAllMatches().empty());
  EXPECT_EQ(Hints(text).checkPossibleMoves, 0);
}

TEST(HintSearch, ANegativeStartingCountIsNotReset) {
  TextBoard text({"A B A A"});
  Hints(text).checkPossibleMoves = -3;
  Hints(text).FindAllMatches();
  // The two finds are added to the old count: -3 + 2 = -1.
  EXPECT_EQ(Hints(text).checkPossibleMoves, -1);
}

TEST(HintSearch, AColourBombIsHintedOnlyForALineOfOneTag) {
  TextBoard text({"* B D", "E F G"});
  text.Step();
  // The search asks only for lines, so a colour bomb beside other pieces is no hint by itself.
  EXPECT_TRUE(Hints(text).FindAllMatches().empty());
}

TEST(Hint, AppearsOnAMovablePieceWhenTheCountdownRunsOutAndOnlyOnce) {
  TextBoard text({"A B A A", "D E F G"});
  text.Step(299);
  EXPECT_FALSE(Hints(text).currentHint);
  text.Step();  // a 5 s countdown in single precision reaches 0 in its 300th frame
  ASSERT_TRUE(Hints(text).currentHint);
  const Vec2 at = Hints(text).currentHint->position();
  EXPECT_TRUE(at == (Vec2{0.0f, 1.0f}) || at == (Vec2{1.0f, 1.0f}));
  const ObjectRef first = Hints(text).currentHint;
  // Longer than a whole further countdown, so a second hint would have had time to appear.
  text.Step(400);
  EXPECT_EQ(Hints(text).currentHint, first);
  int shown = 0;
  for (const auto& o : text.runtime().objects()) shown += o->name() == "Hint";
  EXPECT_EQ(shown, 1);
}

TEST(Hint, APressRemovesItAndRestartsTheCountdown) {
  TextBoard text({"A B A A", "D E F G"});
  text.Step(300);
  ASSERT_TRUE(Hints(text).currentHint);
  text.runtime().QueuePress({3.0f, 0.0f});
  text.Step();
  EXPECT_FALSE(Hints(text).currentHint);
  // The countdown restarts and already runs in the frame of the press, which takes one frame off
  // the 5 s.
  EXPECT_FLOAT_EQ(Hints(text).hintDelaySeconds, 5.0f - text.runtime().deltaTime());
}

TEST(Hint, APressWithoutAHintDoesNotRestartTheCountdown) {
  TextBoard text({"A B A A", "D E F G"});
  text.Step(100);
  const float left = Hints(text).hintDelaySeconds;
  text.runtime().QueuePress({3.0f, 0.0f});
  text.Step();
  EXPECT_LT(Hints(text).hintDelaySeconds, left);
}

TEST(Hint, ACountdownThatEndsWhileFrozenShowsNothingAndLeavesACountOfZero) {
  TextBoard text({"A B A A", "D E F G"}, Frozen());
  text.Step(300);
  EXPECT_FALSE(Hints(text).currentHint);
  EXPECT_EQ(Hints(text).checkPossibleMoves, 0);
  // The countdown starts over even though no hint was shown.
  EXPECT_FLOAT_EQ(Hints(text).hintDelaySeconds, 5.0f);
}

TEST(HandBack, WaitsForEveryShuffleStillToDeal) {
  // A count over the limit starts shuffles at steps 3 and 4 of the end-of-turn routine; the
  // later one deals after step 5, and the player may swipe only once it has.
  TextBoardOptions options;
  options.seed = 3;
  TextBoard text(
      {"A B D A B D", "B D A A D B", "D A B D A B", "A B D B B D", "B D A B D A", "D A B D A B"},
      options);
  Hints(text).checkPossibleMoves = 41;
  // Both hint times are far beyond the loop's 600 frames, or 10 s, so no countdown ends during the
  // refill and its search cannot change the count set above.
  Hints(text).hintDelay = 100.0f;
  Hints(text).hintDelaySeconds = 100.0f;
  Board& board = text.board();
  board.StartRoutine(board.FillBoardCo());
  const std::int64_t started = text.runtime().frame();
  bool released = false;
  // The limit keeps a board that never returns to move from hanging the test; the last check then
  // fails instead.
  for (int i = 0; i < 600 && !released; ++i) {
    text.Step();
    if (text.runtime().frame() == started + 48) {
      EXPECT_GT(board.pendingShuffles(), 0);  // step 5 came and went
      EXPECT_EQ(board.currentState, GameState::pause);
    }
    // Checked in the first frame that allows a swipe, when no shuffle may be left to deal.
    if (board.currentState == GameState::move) {
      EXPECT_EQ(board.pendingShuffles(), 0) << "frame " << text.runtime().frame();
      released = true;
    }
  }
  EXPECT_TRUE(released);
}

}  // namespace
}  // namespace m3
