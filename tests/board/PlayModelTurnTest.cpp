// A turn on the board's play model alone, from a board drawn as text: what the swap clears,
// what it costs, and what the board refuses.
#include <gtest/gtest.h>

#include "board/BoardModel.h"
#include "board/PlayModel.h"
#include "platform/Random.h"

namespace m3 {
namespace {

const std::vector<Tag> kDealt = {Tag("R"), Tag("G"), Tag("B"), Tag("Y")};

PlayModel FromText(const std::vector<std::string>& rows, int moves = 10) {
  std::optional<BoardModel> board = BoardModel::FromText(rows);
  EXPECT_TRUE(board) << "the board does not parse";
  PlayModel::Authored authored;
  authored.tags = {Tag("Breakable"), Tag("Lock"), Tag("Concrete"), Tag("Slime")};
  PlayModel model = PlayModel::FromBoard(board.value_or(BoardModel{}), kDealt, {}, authored);
  model.SetCounter(GameType::Moves, moves, 0.0f);
  model.SetGoals({BlankGoal{50, 0, "", "R"}, BlankGoal{5, 0, "", "Breakable"}});
  return model;
}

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
  SeededRandom random(3);
  const PlayModel::Turn turn = model.PlayTurn(c.column, c.row, c.dx, c.dy, 0.0, random);
  EXPECT_EQ(turn.madeLine, c.kept);
  EXPECT_FALSE(turn.capped);
  EXPECT_TRUE(model.Settled());
  EXPECT_EQ(turn.scoreGained, c.points);
  EXPECT_EQ(turn.goalsGained, c.goals);
  EXPECT_EQ(model.counter(), c.kept ? 9 : 10) << "a kept swap uses a move";
}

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
  EXPECT_EQ(model.Board().colours[static_cast<std::size_t>(before.Cell(0, 0))], ColourOf("B"));
}

}  // namespace
}  // namespace m3
