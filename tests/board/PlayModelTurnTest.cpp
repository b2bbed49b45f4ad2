// A turn on the board's play model alone, from a board drawn as text: what the swap clears,
// what it costs, and what the board refuses.
#include <gtest/gtest.h>

#include "board/BoardModel.h"
#include "board/PlayModel.h"
#include "platform/Random.h"

namespace m3 {
namespace {

// Plays on a PlayModel built from a drawn board, with no TextBoard or runtime around it. The turn
// tests play one swap until the board rests and compare points, goals, moves and frames with a
// table. The wait tests start two equal models with equally seeded generators, take one through
// the wait in a single Advance call and the other frame by frame, and require the same state at
// the end.
const std::vector<Tag> kDealt = {Tag("R"), Tag("G"), Tag("B"), Tag("Y")};

PlayModel FromText(const std::vector<std::string>& rows, int moves = 10) {
  std::optional<BoardModel> board = BoardModel::FromText(rows);
  // A failed parse is recorded without stopping, so the empty board below lets the helper return a
  // model instead of reading a missing value.
  EXPECT_TRUE(board) << "the board does not parse";
  PlayModel::Authored authored;
  authored.tags = {Tag("Breakable"), Tag("Lock"), Tag("Concrete"), Tag("Slime")};
  PlayModel model = PlayModel::FromBoard(board.value_or(BoardModel{}), kDealt, {}, authored);
  model.SetCounter(GameType::Moves, moves, 0.0f);
  // The order here is the order of goalsGained. The targets of 50 and 5 lie far above the 4 and 1
  // that the turn cases collect.
  model.SetGoals({BlankGoal{50, 0, "", "R"}, BlankGoal{5, 0, "", "Breakable"}});
  return model;
}

// Board colours are the tag id plus one, so a tag with id 0 has colour 1.
std::uint32_t ColourOf(const char* tag) { return Tag(tag).id() + 1; }

struct TurnCase {
  const char* name;
  std::vector<std::string> rows;
  int column, row, dx, dy;
  bool kept;
  int points;
  std::vector<int> goals;  // red pieces, breakable tiles
};

class TurnOnTheModel : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnOnTheModel, ClearsCountsAndCostsWhatTheRulesSay) {
  const TurnCase& c = GetParam();
  PlayModel model = FromText(c.rows);
  // A fixed seed keeps the refill the same on each run; another line falling into place would add
  // points and goals to those in the table.
  SeededRandom random(3);
  const PlayModel::Turn turn = model.PlayTurn(c.column, c.row, c.dx, c.dy, 0.0, random);
  EXPECT_EQ(turn.madeLine, c.kept);
  EXPECT_FALSE(turn.capped);
  EXPECT_TRUE(model.Settled());
  EXPECT_EQ(turn.scoreGained, c.points);
  EXPECT_EQ(turn.goalsGained, c.goals);
  EXPECT_EQ(model.counter(), c.kept ? 9 : 10) << "a kept swap uses a move";
}

// Swapping (2, 1) to the right turns R R G R into R R R G: three pieces at 20 points make 60. A
// tile broken on the way counts for its goal but adds no points. The colour bomb takes the four R
// and itself, 5 x 20 = 100, yet only four count as red.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnOnTheModel,
    ::testing::Values(
        TurnCase{"ALineOfThree", {"G B Y G", "R R G R", "B Y B Y"}, 2, 1, 1, 0, true, 60, {3, 0}},
        TurnCase{"OverABreakableTile",
                 {"G B Y G", "R K:R G R", "B Y B Y"},
                 2,
                 1,
                 1,
                 0,
                 true,
                 60,
                 {3, 1}},
        TurnCase{
            "NoLineSwapsBack", {"G B Y G", "R Y G R", "B Y B Y"}, 0, 0, 1, 0, false, 0, {0, 0}},
        TurnCase{"ALockHoldsItsPiece",
                 {"G B Y G", "R R G L:R", "B Y B Y"},
                 2,
                 1,
                 1,
                 0,
                 false,
                 0,
                 {0, 0}},
        TurnCase{"AColourBombTakesEveryPieceOfItsPartnersColour",
                 {"G R Y G", "R * G R", "B Y R Y"},
                 1,
                 1,
                 -1,
                 0,
                 true,
                 100,
                 {4, 0}}),
    [](const ::testing::TestParamInfo<TurnCase>& each) { return std::string(each.param.name); });

TEST(TurnOnTheModel, ARefusedSwapTakesTheSwapAndTheSwapBackAndNothingElse) {
  PlayModel model = FromText({"G B Y G", "R Y G R", "B Y B Y"});
  const BoardModel before = model.Board();
  SeededRandom random(3);
  const PlayModel::Turn turn = model.PlayTurn(0, 0, 1, 0, 0.0, random);
  // One frame of thinking, the swipe's frame, then half a second out and half a second back.
  EXPECT_EQ(turn.frames, 1 + 1 + 30 + 30);
  EXPECT_EQ(turn.draws, 0);
  EXPECT_EQ(model.Board().colours, before.colours);
  // Names one colour outright: the B must be back on (0, 0), the bottom left of the drawing.
  EXPECT_EQ(model.Board().colours[static_cast<std::size_t>(before.Cell(0, 0))], ColourOf("B"));
}

// Waits where only the clocks run go by in one run: they must end on the very frame, with the
// very clocks, draws and places, that stepping the frames one by one gives.
struct WaitCase {
  const char* name;
  GameType type;
  int counter;
  bool swipeFirst;  // a kept swap first: its clearing, refill and end-of-turn routines
  std::int64_t frames;
};

class WaitOnTheModel : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitOnTheModel, RunsTheClocksAsFrameByFrameSteppingDoes) {
  const WaitCase& c = GetParam();
  auto start = [&c](Random& random) {
    PlayModel model = FromText({"G B Y G", "R R G R", "B Y B Y", "Y G R B"});
    model.SetCounter(c.type, c.counter, c.type == GameType::Time ? 1.0f : 0.0f);
    if (c.swipeFirst) model.QueueSwipe(2, 1, 0);
    model.Step(random);
    return model;
  };
  // Each model has its own generator with the same seed, so a draw too many or too few on one side
  // shows in the draw counts.
  SeededRandom ranRandom(5);
  SeededRandom steppedRandom(5);
  PlayModel ran = start(ranRandom);
  PlayModel stepped = start(steppedRandom);

  const std::int64_t ranFrames = ran.Advance(c.frames, PlayModel::Until::kFrames, ranRandom);
  std::int64_t steppedFrames = 0;
  // Stops when the level ends, because Advance may also return before the full number of frames.
  while (steppedFrames < c.frames && !stepped.Ended()) {
    stepped.Step(steppedRandom);
    ++steppedFrames;
  }
  EXPECT_EQ(ranFrames, steppedFrames);
  EXPECT_EQ(ran.frame(), stepped.frame());
  EXPECT_EQ(ran.Ended(), stepped.Ended());
  EXPECT_EQ(ran.counter(), stepped.counter());
  // Compared exactly, not nearly: taking the whole wait off in one subtraction could round
  // differently from many small ones.
  EXPECT_EQ(ran.hintSeconds(), stepped.hintSeconds());
  EXPECT_EQ(ran.hintShown(), stepped.hintShown());
  EXPECT_EQ(ran.checkPossibleMoves(), stepped.checkPossibleMoves());
  EXPECT_EQ(ranRandom.drawCount(), steppedRandom.drawCount());
  EXPECT_EQ(ran.Board().colours, stepped.Board().colours);
  for (int column = 0; column < ran.width(); ++column) {
    for (int row = 0; row < ran.height(); ++row) {
      const int id = ran.PieceAt(column, row);
      // Stops the test on a mismatch, since positions are worth comparing only for the same piece.
      // A negative id is an empty cell.
      ASSERT_EQ(id, stepped.PieceAt(column, row));
      if (id < 0) continue;
      const Vec2 a = ran.Position(id, ran.frame());
      const Vec2 b = stepped.Position(id, stepped.frame());
      EXPECT_TRUE(a.x == b.x && a.y == b.y) << "the piece on (" << column << ", " << row << ")";
    }
  }
}

// The lengths fit the events: 400 frames pass the 300 of the hint countdown, while 700 frames,
// under 12 s, leave a 30 s level still running.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitOnTheModel,
    ::testing::Values(WaitCase{"TheHintComesUpDuringTheWait", GameType::Moves, 10, false, 400},
                      WaitCase{"AKeptSwapSettlesDuringTheWait", GameType::Moves, 10, true, 900},
                      WaitCase{"ATimedLevelRunsOutInTheWait", GameType::Time, 3, false, 600},
                      WaitCase{"ATimedLevelCountsOnThroughATurn", GameType::Time, 30, true, 700}),
    [](const ::testing::TestParamInfo<WaitCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace m3
