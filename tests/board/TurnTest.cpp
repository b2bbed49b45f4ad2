// The second half of a turn: collapse, refill, cascades and their factor, and the hand-back.
#include <gtest/gtest.h>

#include "board/BackgroundTile.h"
#include "board/HintManager.h"
#include "flow/ScoreManager.h"
#include "menus/PauseManager.h"
#include "tests/board/BoardTestHelpers.h"

namespace m3 {
namespace {

int Score(TextBoard& text) { return text.runtime().Find<ScoreManager>()->score; }

// Steps until the board calls the clearing; returns the frame it happened in.
std::int64_t StepUntilLogged(TextBoard& text, const std::string& line, std::size_t count,
                             int limit = 600) {
  for (int i = 0; i < limit && text.runtime().log().Count(line) < count; ++i) text.Step();
  return text.runtime().frame();
}

TEST(Turn, WithoutCascadesThePlayerHasTheBoardBackFourAndAHalfRefillDelaysAfterTheCollapse) {
  TextBoardOptions options;
  options.seed = 4;
  options.authored.checkPossibleMoves = 10;
  TextBoard text({"A B D E", "B R A D", "R A R D"}, options);
  text.Swipe(1, 0, "up");
  const std::int64_t collapse = StepUntilLogged(text, "Checking to decrease the rows", 1);
  EXPECT_EQ(collapse, 31);  // the swap's check, 0.5 s after the swipe
  text.Step(53);
  EXPECT_EQ(text.board().currentState, GameState::pause);
  text.Step();
  EXPECT_EQ(text.runtime().frame(), collapse + 54);
  EXPECT_EQ(text.board().currentState, GameState::move);
  EXPECT_EQ(text.board().streakValue, 1);
  EXPECT_FALSE(text.board().hasCurrentDot());
  EXPECT_TRUE(text.runtime().log().Contains("Done Refilling"));
  EXPECT_EQ(text.board().runningFills(), 0);
}

TEST(Turn, TheSwapScoresOnceTheFirstCascadeTwiceAndTheNextThreeTimes) {
  // The swap lines up column 2; the G above falls into the bottom row (a cascade found after
  // the fall); the refill is scripted to complete E E _ in row 1 (every draw gives E), which
  // falls into the bottom row after the second clearing (the next cascade).
  TextBoardOptions options;
  std::vector<std::int64_t> draws(101, 6);  // E for (2, 1)
  for (std::int64_t v : {0, 1, 3, 5, 1}) draws.push_back(v);
  draws.resize(600, 0);
  options.random = draws;
  TextBoard text({"A B G", "D R X", "E E R", "G G R"}, options);
  text.Swipe(1, 2, "right");
  StepUntilLogged(text, "Checking to decrease the rows", 1);
  EXPECT_EQ(Score(text), 3 * 20);
  StepUntilLogged(text, "Checking to decrease the rows", 3);  // the clearing writes it, then
  EXPECT_EQ(text.board().streakValue, 2);                     // the routine once more
  EXPECT_EQ(Score(text), 3 * 20 + 3 * 40);
  StepUntilLogged(text, "Checking to decrease the rows", 5);
  EXPECT_EQ(text.board().streakValue, 3);
  EXPECT_EQ(Score(text), 3 * 20 + 3 * 40 + 3 * 60);
}

TEST(Turn, ACascadeFoundOnlyAtTheLastStepScoresTwice) {
  TextBoardOptions options;
  options.seed = 9;
  TextBoard text({"A B D E", "B R A D", "R A R D"}, options);
  text.Swipe(1, 0, "up");
  const std::int64_t collapse = StepUntilLogged(text, "Checking to decrease the rows", 1);
  text.Step(static_cast<int>(collapse + 50 - text.runtime().frame()));  // past step 4
  text.board().streakValue = 5;
  const Ref<Dot> piece = text.At(0, 2)->ref();
  piece->isMatched = true;
  const int before = Score(text);
  text.Step(3);
  EXPECT_EQ(Score(text), before);
  text.Step();  // step 5: 4.5 refill delays after the collapse
  EXPECT_FALSE(piece);
  EXPECT_EQ(Score(text) - before, 20 * 2);
  EXPECT_EQ(text.board().streakValue, 2);
}

TEST(Collapse, PiecesFallPastHolesConcreteAndSlimeAndThroughLocksAndBreakables) {
  TextBoard text({"G", "B", "#", "C", "S", "K:R", "L:Y", "."});
  Dot* green = text.At(0, 7);
  Dot* blue = text.At(0, 6);
  Dot* red = text.At(0, 2);
  Dot* yellow = text.At(0, 1);
  Board& board = text.board();
  board.StartRoutine(board.DecreaseRowCo2());
  EXPECT_EQ(yellow->row, 0);
  EXPECT_EQ(red->row, 1);
  EXPECT_EQ(blue->row, 2);
  EXPECT_EQ(green->row, 6);
  text.Step(10);
  EXPECT_EQ(board.PieceAt(0, 0), yellow);
  EXPECT_EQ(board.PieceAt(0, 2), blue);
  EXPECT_EQ(board.PieceAt(0, 6), green);
  EXPECT_TRUE(board.breakableTiles(0, 2));
  EXPECT_TRUE(board.lockTiles(0, 1));
  for (int row : {3, 4, 5}) EXPECT_EQ(board.PieceAt(0, row), nullptr) << row;
}

TEST(Refill, FillsEveryEmptyFillableCellFromOffSetRowsAbove) {
  TextBoardOptions options;
  options.random = std::vector<std::int64_t>{0, 1, 0};
  options.colours = {"A", "B"};
  TextBoard text({". A", ". #", ". B"}, options);
  text.board().RefillBoard();
  for (int row = 0; row < 3; ++row) {
    const Dot* piece = text.At(0, row);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->object().position(), (Vec2{0.0f, static_cast<float>(row + 5)}));
    EXPECT_EQ(piece->object().parent(), nullptr);
  }
  EXPECT_EQ(text.At(1, 1), nullptr);
  EXPECT_EQ(text.Rows(), (std::vector<std::string>{"A A", "B #", "A B"}));
}

TEST(Turn, ALineMadeByTheFallIsFoundAtStepTwo) {
  // Clearing the X lets the R above it drop into the middle row, which then reads R R R; the
  // falling piece's own scan marks the line long before step 2 asks.
  TextBoardOptions options;
  options.colours = {"A", "B", "D", "R", "X"};
  options.random = std::vector<std::int64_t>(400, 0);  // the refill of (1, 2) gives an A
  TextBoard text({"B R B", "R X R", "A D A"}, options);
  text.At(1, 1)->isMatched = true;
  const Ref<Dot> fallen = text.At(1, 2)->ref();
  text.board().DestroyMatches();
  const std::int64_t collapse = text.runtime().frame();
  text.Step(17);
  EXPECT_TRUE(fallen->isMatched);
  EXPECT_EQ(text.runtime().log().Count("Checking to decrease the rows"), 1u);
  text.Step();  // step 2, 0.1 + 0.2 s after the collapse began
  EXPECT_EQ(text.runtime().frame(), collapse + 18);
  EXPECT_EQ(text.runtime().log().Count("Checking to decrease the rows"), 3u);
  EXPECT_EQ(text.board().streakValue, 2);
  EXPECT_FALSE(fallen);
}

TEST(Turn, ALineMadeByARefilledPieceIsFoundOneStepAfterOneMadeByAFall) {
  // Nothing can fall into (0, 0): its refill completes R R R, which only the scan started at
  // step 2 marks, so the cascade comes at step 3.
  TextBoardOptions options;
  options.colours = {"X", "R", "G"};
  std::vector<std::int64_t> draws{0, 1};  // the clearing sound, then the refill
  draws.resize(400, 2);
  options.random = draws;
  TextBoard text({"X R R"}, options);
  text.At(0, 0)->isMatched = true;
  text.board().DestroyMatches();
  const std::int64_t collapse = text.runtime().frame();
  text.Step(18);  // step 2, 0.1 + 0.2 s after the collapse began
  EXPECT_EQ(text.runtime().log().Count("Checking to decrease the rows"), 1u);
  EXPECT_FALSE(text.At(0, 0)->isMatched);
  text.Step();
  EXPECT_TRUE(text.At(0, 0)->isMatched);
  text.Step(10);
  EXPECT_EQ(text.runtime().log().Count("Checking to decrease the rows"), 1u);
  text.Step();  // step 3
  EXPECT_EQ(text.runtime().frame(), collapse + 30);
  EXPECT_EQ(text.runtime().log().Count("Checking to decrease the rows"), 3u);
  EXPECT_EQ(text.board().streakValue, 2);
}

TEST(HandBack, OnlyTheNewestEndOfTurnRoutineHandsTheBoardBack) {
  // A second end-of-turn routine (a shuffle's own cascade, say) starts while the first is at its
  // third step. The first reaches its hand-back while the second is still settling the board.
  TextBoard text({"A B D E", "B R A D", "R A R D"});
  Board& board = text.board();
  board.StartRoutine(board.FillBoardCo());
  const std::int64_t first = text.runtime().frame();
  text.Step(24);
  board.StartRoutine(board.FillBoardCo());
  EXPECT_EQ(board.runningFills(), 2);
  for (std::int64_t frame = first + 25; frame < first + 72; ++frame) {
    text.Step();
    ASSERT_EQ(board.currentState, GameState::pause) << "frame " << frame;
  }
  text.Step();  // the newest routine's step 5
  EXPECT_EQ(board.currentState, GameState::move);
  EXPECT_EQ(board.runningFills(), 0);
}

TEST(Turn, APauseDuringTheRefillEndsTheTurnPaused) {
  TextBoardOptions options;
  options.seed = 4;
  TextBoard text({"A B D E", "B R A D", "R A R D"}, options);
  text.Swipe(1, 0, "up");
  StepUntilLogged(text, "Checking to decrease the rows", 1);
  text.Step(10);
  text.runtime().Find<PauseManager>()->paused = true;
  text.Step(60);
  EXPECT_EQ(text.board().currentState, GameState::pause);
}

}  // namespace
}  // namespace m3
