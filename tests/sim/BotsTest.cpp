// What the bots see of a board and how they choose, on small boards drawn as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "flow/GoalManager.h"
#include "harness/BoardSketch.h"
#include "harness/Bots.h"
#include "harness/SimPlay.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TextBoard.h"

namespace m3 {
namespace {

using SwapSet = std::set<std::tuple<int, int, int>>;

SwapSet AsSet(const std::vector<Swipe>& swaps) {
  SwapSet set;
  for (const Swipe& s : swaps) set.insert({s.column, s.row, s.direction});
  return set;
}

// The game's own answer: every swap towards the right or up that its trial swap says makes a
// line, or that moves a colour bomb, unless a lock holds either piece.
SwapSet GameSwaps(Board& board) {
  SwapSet set;
  for (int c = 0; c < board.width; ++c) {
    for (int r = 0; r < board.height; ++r) {
      for (int d = 0; d < 2; ++d) {
        const int tc = c + kSwipeDx[d];
        const int tr = r + kSwipeDy[d];
        if (tc >= board.width || tr >= board.height) continue;
        Dot* a = board.PieceAt(c, r);
        Dot* b = board.PieceAt(tc, tr);
        if (a == nullptr || b == nullptr || board.lockTiles(c, r) || board.lockTiles(tc, tr)) {
          continue;
        }
        const Vec2 direction{static_cast<float>(kSwipeDx[d]), static_cast<float>(kSwipeDy[d])};
        if (a->isColorBomb || b->isColorBomb || board.SwitchAndCheck(c, r, direction)) {
          set.insert({c, r, d});
        }
      }
    }
  }
  return set;
}

TEST(BoardSketch, OffersExactlyTheSwapsTheGameTakes) {
  const std::vector<std::vector<std::string>> boards = {
      {"R G R B", "G R G B", "B B R G", "R G B R"},
      {"R # R B", "G R G B", "B L:B R G", "R G B R"},  // a hole and a locked piece
      {"R G B R", "G * G B", "B R B G", "R G B R"},    // a colour bomb moves anywhere
      {"R G C B", "G R S B", "B K:B R G", "R G B R"},  // concrete and slime hold no piece
  };
  for (const auto& rows : boards) {
    TextBoard text(rows);
    text.Step();  // the bombs are made once the pieces have started
    const BoardSketch sketch = BoardSketch::Of(text.board(), nullptr);
    EXPECT_EQ(AsSet(sketch.Swaps()), GameSwaps(text.board())) << rows[0] << " / " << rows[1];
  }
}

TEST(BoardSketch, LeavesOutTheSwapsTheBoardRefused) {
  TextBoard text({"R G R B", "G R G B", "B B R G", "R G B R"});
  BoardSketch sketch = BoardSketch::Of(text.board(), nullptr);
  const std::vector<Swipe> all = sketch.Swaps();
  ASSERT_FALSE(all.empty());
  sketch.refused.push_back(all.front());
  const std::vector<Swipe> left = sketch.Swaps();
  EXPECT_EQ(left.size() + 1, all.size());
  EXPECT_FALSE(AsSet(left).contains({all.front().column, all.front().row, all.front().direction}));
}

TextBoardOptions WithGoals(std::vector<BlankGoal> goals) {
  TextBoardOptions options;
  options.goals = std::move(goals);
  return options;
}

TEST(BoardSketch, PreviewCountsWhatTheGoalsStillNeed) {
  struct Case {
    std::vector<std::string> rows;
    Swipe swap;
    BlankGoal goal;
    int goalGain;
    int cleared;
    int remaining = -1;  // what the goal still needs, when not all of it
  };
  // Y moves up into the top row, G down into the second: three Y and nothing else.
  const std::vector<Case> cases = {
      {{"Y G Y B", "B Y R B", "R B G R", "G R B G"}, {1, 2, 1}, {5, 0, "", "Y"}, 3, 3},
      // the same line when the goal needs only two more
      {{"Y G Y B", "B Y R B", "R B G R", "G R B G"}, {1, 2, 1}, {4, 0, "", "Y"}, 2, 3, 2},
      // over breakable tiles: the tiles count, not the colour
      {{"K:Y G K:Y B", "B Y R B", "R B G R", "G R B G"}, {1, 2, 1}, {9, 0, "", "Breakable"}, 2, 3},
      // concrete beside a cleared piece takes a hit
      {{"Y G Y C", "B Y R B", "R B G R", "G R B G"}, {1, 2, 1}, {9, 0, "", "Concrete"}, 1, 3},
      // a row bomb in the line sweeps its row
      {{"Y G Y B", "B Y- R B", "R B G R", "G R B G"}, {1, 2, 1}, {9, 0, "", "Y"}, 3, 4},
      // a colour bomb swapped with a red piece clears every red one and itself
      {{"R G B G", "G * G B", "B R B R", "R B R G"}, {1, 2, 3}, {9, 0, "", "R"}, 5, 6},
      {{"R G B G", "G * G B", "B R B R", "R B R G"}, {1, 2, 3}, {9, 0, "", "Color Bomb"}, 1, 6},
  };
  for (const Case& c : cases) {
    TextBoard text(c.rows, WithGoals({c.goal}));
    text.Step();  // the bombs are made once the pieces have started
    BoardSketch sketch = BoardSketch::Of(text.board(), text.runtime().Find<GoalManager>());
    if (c.remaining >= 0) sketch.goals.front().remaining = c.remaining;
    const TurnEffect effect = sketch.Preview(c.swap);
    EXPECT_EQ(effect.goalGain, c.goalGain)
        << c.rows[0] << " / " << c.rows[1] << ", goal " << c.goal.matchValue;
    EXPECT_EQ(effect.cleared, c.cleared) << c.rows[0] << " / " << c.rows[1];
  }
}

TEST(GreedyBot, ServesTheGoalsBeforeClearingMore) {
  // Swapping (0, 1) up lines up three G; swapping (2, 3) right makes four R, which clears more,
  // but only the greens count.
  TextBoard text({"R R B R", "B G Y B", "G Y G Y", "Y B Y B"}, WithGoals({{9, 0, "", "G"}}));
  const BoardSketch sketch = BoardSketch::Of(text.board(), text.runtime().Find<GoalManager>());
  const std::optional<Swipe> chosen = GreedySwipe(sketch, sketch.Swaps());
  ASSERT_TRUE(chosen);
  const TurnEffect effect = sketch.Preview(*chosen);
  EXPECT_EQ(effect.goalGain, 3);
  for (const Swipe& other : sketch.Swaps()) {
    EXPECT_LE(sketch.Preview(other).goalGain, effect.goalGain);
  }
}

TEST(Bots, EachKnownNameMakesABotAndOthersNone) {
  for (const char* name : {"random", "greedy", "planner"}) {
    EXPECT_TRUE(IsBotName(name));
    EXPECT_NE(MakeBot({name}), nullptr) << name;
  }
  EXPECT_FALSE(IsBotName("smart"));
  EXPECT_EQ(MakeBot({"smart"}), nullptr);
}

std::shared_ptr<World> TwelveLevels() {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  EXPECT_TRUE(load.world) << load.error;
  return load.world;
}

TEST(PlayOnce, StopsAtTheTurnCapAndCountsThePlayCapped) {
  PlayOptions options;
  options.world = TwelveLevels();
  options.levelIndex = 0;
  options.bot.name = "random";
  options.thinkSeconds = 0;
  options.turnCap = 2;
  const PlayResult result = PlayOnce(options);
  EXPECT_TRUE(result.capped);
  EXPECT_FALSE(result.won);
  EXPECT_LE(result.moves, 2);
}

TEST(PlayOnce, TheSameSeedPlaysTheSameGameForEveryBot) {
  for (const char* bot : {"random", "greedy", "planner"}) {
    PlayOptions options;
    options.world = TwelveLevels();
    options.levelIndex = 2;
    options.seed = 7;
    options.bot.name = bot;
    options.bot.playouts = 12;
    options.thinkSeconds = 0.2;
    const PlayResult a = PlayOnce(options);
    const PlayResult b = PlayOnce(options);
    EXPECT_TRUE(a.failure.empty()) << bot << ": " << a.failure;
    EXPECT_EQ(std::tie(a.won, a.score, a.moves, a.counterUsed),
              std::tie(b.won, b.score, b.moves, b.counterUsed))
        << bot;
    EXPECT_GT(a.moves, 0) << bot;
  }
}

}  // namespace
}  // namespace m3
