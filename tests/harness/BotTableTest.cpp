// A bot's turn through the game's own frames: a kept swap scores and uses a move, a refused one
// changes nothing, the board is settled after each, and the same seed plays the same game.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <sstream>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/BotTable.h"
#include "tests/support/TestWorld.h"

namespace m3 {
namespace {

// Drives a BotTable through single turns and short games, and checks what each BotTurn reports
// against the table's own counter, rows and settled state. The swaps come from the table itself:
// First takes the head of its line-making list, while Quiet searches for a swap that list lacks.
// Play then carries the swap through to a settled or ended board. Every table gets a freshly
// loaded world, so no test inherits another's moves.
std::shared_ptr<World> TestWorld() {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  EXPECT_TRUE(load.world) << load.error;
  return load.world;
}

// An empty list gives a default BotSwap instead of reading swaps[0].
BotSwap First(const BotTable& table) {
  const auto swaps = table.LineMakingSwaps();
  if (swaps.empty()) return {};
  return {swaps[0].column, swaps[0].row, swaps[0].dx, swaps[0].dy};
}

// A swap the search does not list, between two pieces of different colours.
std::optional<BotSwap> Quiet(const BotTable& table) {
  const auto rows = table.Rows();
  const auto listed = table.LineMakingSwaps();
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r + 1 < height; ++r) {
    for (int c = 0;; ++c) {
      // Rows holds the top row first, while swaps count rows from the bottom. With a height of 9,
      // r = 0 reads rows[8] and its upper neighbour is rows[7].
      std::istringstream line(rows[static_cast<std::size_t>(height - 1 - r)]);
      std::vector<std::string> tokens{std::istream_iterator<std::string>(line), {}};
      std::istringstream above(rows[static_cast<std::size_t>(height - 2 - r)]);
      std::vector<std::string> up{std::istream_iterator<std::string>(above), {}};
      if (c >= static_cast<int>(tokens.size())) break;
      const std::string& a = tokens[static_cast<std::size_t>(c)];
      const std::string& b = up[static_cast<std::size_t>(c)];
      // Equal neighbours are passed over because swapping them would leave the rows unchanged even
      // if the swap were wrongly kept.
      if (a.size() < 3 || b.size() < 3 || a == b || a.find(':') != std::string::npos ||
          b.find(':') != std::string::npos) {
        continue;  // colour words only, no obstacles
      }
      bool isListed = false;
      for (const auto& s : listed) {
        // One vertical pair can be listed from either end: from (c, r) going up or from (c, r + 1)
        // going down.
        isListed = isListed || (s.column == c && s.row == r && s.dy == 1) ||
                   (s.column == c && s.row == r + 1 && s.dy == -1);
      }
      if (!isListed) return BotSwap{c, r, 0, 1};
    }
  }
  return std::nullopt;
}

TEST(BotTable, AKeptSwapScoresUsesAMoveAndLeavesTheBoardSettled) {
  BotTable table({TestWorld(), 0, 7});
  ASSERT_TRUE(table.Settled());
  const int moves = table.Counter();
  const BotTurn turn = table.Play(First(table));
  EXPECT_TRUE(turn.madeLine);
  EXPECT_FALSE(turn.capped);
  EXPECT_GT(turn.scoreGained, 0);
  EXPECT_GT(turn.draws, 0) << "the refill draws";
  EXPECT_GT(turn.frames, 30) << "the swap alone takes half a second";
  EXPECT_EQ(table.Counter(), moves - 1);
  EXPECT_TRUE(table.Settled() || table.Ended());
}

TEST(BotTable, ARefusedSwapSwapsBackAndCostsNothing) {
  BotTable table({TestWorld(), 0, 7});
  const std::optional<BotSwap> quiet = Quiet(table);
  ASSERT_TRUE(quiet) << "no quiet swap on this board";
  const auto before = table.Rows();
  const int moves = table.Counter();
  const BotTurn turn = table.Play(*quiet);
  EXPECT_FALSE(turn.madeLine);
  EXPECT_EQ(turn.scoreGained, 0);
  EXPECT_EQ(table.Counter(), moves);
  EXPECT_EQ(table.Rows(), before);
  EXPECT_TRUE(table.Settled());
}

TEST(BotTable, TheSameSeedAndSwapsPlayTheSameGameAndThinkingRunsTheClock) {
  // The trace holds frames, draws and score for each turn and then the final rows, so two runs
  // that part ways differ from that turn on.
  auto play = [](double think) {
    BotTable table({TestWorld(), 3, 11});
    std::vector<std::string> trace;
    for (int i = 0; i < 8 && !table.Ended(); ++i) {
      const BotTurn turn = table.Play(First(table), think);
      trace.push_back(std::to_string(turn.frames) + " " + std::to_string(turn.draws) + " " +
                      std::to_string(turn.scoreGained));
    }
    for (const std::string& row : table.Rows()) trace.push_back(row);
    return std::pair{trace, table.Frames()};
  };
  const auto [once, framesOnce] = play(0.0);
  const auto [again, framesAgain] = play(0.0);
  EXPECT_EQ(once, again);
  const auto [slow, framesSlow] = play(1.5);
  // At 60 frames a second 1.5 s is 90 frames, so eight turns add 720; one turn's worth is allowed
  // as slack, which leaves 630.
  EXPECT_GE(framesSlow, framesOnce + 8 * 90 - 90) << "1.5 s of thinking per turn";
}

}  // namespace
}  // namespace m3
