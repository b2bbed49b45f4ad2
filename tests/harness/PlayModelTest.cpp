// The board's play model against the frame engine: on random levels of moves and of seconds,
// with holes and every obstacle, the same swaps after the same thinking give the same board,
// score, goals, counter, hints, frames and random draws, turn after turn.
#include <gtest/gtest.h>

#include <iostream>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/ModelDiff.h"
#include "tests/support/TestWorld.h"

namespace m3 {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(PlayModel, PlaysTheTwelveLevelsAsTheFramesDo) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  const ModelDiffReport report = CompareModelWithFrames({load.world, 1, 3, 25, 5});
  EXPECT_TRUE(report.mismatches.empty()) << Joined(report.mismatches);
  std::cout << report.plays << " plays, " << report.turns << " turns (" << report.keptSwaps
            << " kept), " << report.shuffles << " shuffles, " << report.frames << " frames\n";
  EXPECT_GT(report.keptSwaps, 0);
  EXPECT_GT(report.refusedSwaps, 0);
}

TEST(PlayModel, DealsAndPlaysRandomLevelsAsTheFramesDo) {
  std::string text = R"({"levels": [)";
  for (int i = 0; i < 24; ++i) text += (i > 0 ? ", " : "") + RandomLevelJson(i + 1);
  text += "]}";
  WorldLoad load = ParseWorld(text, "random.json", PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  ModelDiffOptions options{load.world, 1, 2, 25, 9};
  options.fromStart = true;
  const ModelDiffReport report = CompareModelWithFrames(options);
  EXPECT_TRUE(report.mismatches.empty()) << Joined(report.mismatches);
  std::cout << report.plays << " plays, " << report.turns << " turns (" << report.keptSwaps
            << " kept), " << report.shuffles << " shuffles, " << report.frames << " frames\n";
  EXPECT_GT(report.shuffles, 0);
}

}  // namespace
}  // namespace m3
