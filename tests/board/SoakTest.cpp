// Random play on every level of the twelve-level test world, checking the board's invariants after
// every frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/BoardSoak.h"
#include "harness/ScenarioRun.h"
#include "tests/support/TestWorld.h"

namespace m3 {
namespace {

// One test per shipped level, so the runner plays them side by side.
class SoakLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakLevelTest, KeepsItsInvariantsAndHandsTheBoardBackOverManySeeds) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  const int level = GetParam();
  if (level >= static_cast<int>(load.world->levels.size())) GTEST_SKIP() << "no such level";
  int tried = 0;
  int accepted = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {  // bench/board_soak runs more
    SoakOptions options;
    options.world = load.world;
    options.worldFile = testing::kTwelveLevelWorldFile;
    options.levelIndex = level;
    options.seed = seed;
    options.swipes = 40;
    const SoakResult result = SoakLevel(options);
    EXPECT_TRUE(result.ok) << "level " << level + 1 << ", seed " << seed << ": " << result.failure
                           << "\nreplay: " << result.replay;
    EXPECT_FALSE(result.unfreeable) << "level " << level + 1 << " cannot be freed by a shuffle";
    tried += result.tried;
    accepted += result.accepted;
  }
  // A move-limited level ends after its moves; every level must still see a good share played.
  EXPECT_GT(tried, 60) << "level " << level + 1;
  EXPECT_GT(accepted, 50) << "level " << level + 1;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SoakLevelTest, ::testing::Range(0, 12));

TEST(Soak, TheSoakCoversEveryShippedLevel) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  EXPECT_LE(load.world->levels.size(), 12u) << "widen the range of SoakLevelTest";
}

TEST(Soak, ItsReplayPlaysTheSameRunThroughTheScenarioRunner) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  SoakOptions options;
  options.world = load.world;
  options.levelIndex = 6;  // slime: growth draws from the same source
  options.seed = 5;
  options.swipes = 6;
  const SoakResult result = SoakLevel(options);
  ASSERT_TRUE(result.ok) << result.failure;
  nlohmann::ordered_json replay = nlohmann::ordered_json::parse(result.replay);
  replay["world"] = testing::TwelveLevelWorldPath().string();
  const Scenario scenario = ParseScenario(replay.dump(), ".");
  ScenarioRun run(scenario);
  nlohmann::ordered_json last;
  run.Play([&](const nlohmann::ordered_json& snapshot) { last = snapshot; });
  EXPECT_EQ(last["label"], "end");
  EXPECT_EQ(last["board"], nlohmann::ordered_json(result.finalBoard));
}

TEST(Soak, ALevelNoShuffleCanFreeIsReportedInsteadOfWaitedOn) {
  auto world = std::make_shared<World>();
  auto level = std::make_shared<Level>();
  // Holes keep any three fillable cells from lining up.
  level->width = 3;
  level->height = 3;
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) {
    level->boardLayout.push_back({x, y, TileKind::Blank});
  }
  for (const char* colour : {"Red", "Blue"}) level->dots.push_back(PieceTemplate(colour, 1.0f));
  level->scoreGoals = {1};
  level->endGameRequirements = {GameType::Moves, 5};
  level->levelGoals = {BlankGoal{50, 0, "", "Red"}};
  world->levels.push_back(level);
  SoakOptions options;
  options.world = world;
  options.swipes = 3;
  options.settleSeconds = 5.0;
  const SoakResult result = SoakLevel(options);
  // The intro's end-of-turn cycle finds no move and shuffles for ever.
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.unfreeable) << result.failure;
}

}  // namespace
}  // namespace m3
