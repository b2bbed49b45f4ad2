// The board's play model against the frame engine: on random levels of moves and of seconds,
// with holes and every obstacle, the same swaps after the same thinking give the same board,
// score, goals, counter, hints, frames and random draws, turn after turn.
#include <gtest/gtest.h>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/BotTable.h"
#include "harness/ModelDiff.h"
#include "harness/ModelOfScene.h"
#include "platform/Runtime.h"
#include "tests/support/TestWorld.h"

namespace m3 {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What was compared, in the test's report.
void Record(const ModelDiffReport& report) {
  ::testing::Test::RecordProperty("plays", static_cast<int>(report.plays));
  ::testing::Test::RecordProperty("turns", static_cast<int>(report.turns));
  ::testing::Test::RecordProperty("kept", static_cast<int>(report.keptSwaps));
  ::testing::Test::RecordProperty("shuffles", static_cast<int>(report.shuffles));
  ::testing::Test::RecordProperty("frames", static_cast<int>(report.frames));
}

TEST(PlayModel, PlaysTheTwelveLevelsAsTheFramesDo) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  const ModelDiffReport report = CompareModelWithFrames({load.world, 1, 3, 30, 5});
  EXPECT_TRUE(report.mismatches.empty()) << Joined(report.mismatches);
  Record(report);
  EXPECT_GT(report.keptSwaps, 0);
  EXPECT_GT(report.refusedSwaps, 0);
}

TEST(PlayModel, DealsAndPlaysRandomLevelsAsTheFramesDo) {
  std::string text = R"({"levels": [)";
  for (int i = 0; i < 40; ++i) text += (i > 0 ? ", " : "") + RandomLevelJson(i + 1);
  text += "]}";
  WorldLoad load = ParseWorld(text, "random.json", PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  ModelDiffOptions options{load.world, 1, 2, 30, 9};
  options.fromStart = true;
  const ModelDiffReport report = CompareModelWithFrames(options);
  EXPECT_TRUE(report.mismatches.empty()) << Joined(report.mismatches);
  Record(report);
  EXPECT_GT(report.shuffles, 0);
}

// A turn under way has routines the model cannot take over: the scene is refused, not copied
// half-way.
TEST(PlayModel, IsNotTakenFromASceneInTheMiddleOfATurn) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  BotTable table({load.world, 0, 4});
  table.Wait(5.0);  // past the intro's routine: a settled board has nothing under way
  const ModelOfSceneResult settled = ModelOfScene(table.session(), LevelAuthoring{});
  EXPECT_TRUE(settled.model) << settled.error;
  const auto swaps = table.LineMakingSwaps();
  ASSERT_FALSE(swaps.empty());
  const Vec2 from{static_cast<float>(swaps[0].column), static_cast<float>(swaps[0].row)};
  Runtime& runtime = table.session().runtime();
  runtime.QueuePress(from);
  runtime.QueueRelease({from.x + 1.5f * static_cast<float>(swaps[0].dx),
                        from.y + 1.5f * static_cast<float>(swaps[0].dy)});
  table.session().Step(3);
  const ModelOfSceneResult busy = ModelOfScene(table.session(), LevelAuthoring{});
  EXPECT_FALSE(busy.model);
  EXPECT_NE(busy.error.find("routines under way"), std::string::npos) << busy.error;
}

}  // namespace
}  // namespace m3
