// The long soak: its runs are shared among worker processes without changing what is played.
#include <gtest/gtest.h>

#include "app/scenes/LevelScene.h"
#include "board/WorldLoader.h"
#include "harness/SoakRunner.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestWorld.h"

namespace m3 {
namespace {

// Plays the same soak plan once with the default number of jobs and once with four, and requires
// identical totals, so splitting the work must not alter any count. Levels 5 to 7 with three seeds
// each make the nine runs expected. The second test drives the built program's soak command, first
// with arguments it must refuse and then with a small plan it must finish.
TEST(SoakRunner, WorkerProcessesPlayTheSameRunsAsOne) {
  WorldLoad load = LoadWorldFile(testing::TwelveLevelWorldPath(), PieceMakerFor(LevelAuthoring{}));
  ASSERT_TRUE(load.world) << load.error;
  SoakPlan plan;
  plan.world = load.world;
  plan.firstLevel = 5;
  plan.lastLevel = 7;
  plan.seeds = 3;
  plan.swipes = 15;
  const SoakTotals alone = RunSoakPlan(plan);
  plan.jobs = 4;  // more workers than some levels have runs
  const SoakTotals shared = RunSoakPlan(plan);
  EXPECT_EQ(alone.runs, 9);
  EXPECT_EQ(shared.runs, alone.runs);
  EXPECT_EQ(shared.tried, alone.tried);
  EXPECT_EQ(shared.accepted, alone.accepted);
  EXPECT_EQ(shared.frames, alone.frames);
  EXPECT_TRUE(alone.breaks.empty());
  EXPECT_TRUE(shared.breaks.empty());
}

TEST(SoakCommand, CountsOutOfRangeOrAMissingWorldExitWithStatusTwo) {
  if (std::getenv("MATCH3_BINARY") == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  struct Case {
    std::string arguments;
    std::string message;
  };
  // The whole output is compared, including the newline, so nothing else may be printed. The seed
  // count of twenty nines exceeds 64 bits and must be echoed as typed, not as a wrapped or clamped
  // number.
  const std::vector<Case> cases = {
      {"--jobs 0", "match3 soak: --jobs must be a whole number from 1 to 256, not 0\n"},
      {"--seeds 99999999999999999999",
       "match3 soak: --seeds must be a whole number from 1 to 100000000, not "
       "99999999999999999999\n"},
      {"--levels 3-2", "match3 soak: --levels: 3-2 is empty\n"},
      {"--world /no/such/world.json",
       "match3 soak: /no/such/world.json: cannot be read (No such file or directory)\n"},
  };
  for (const Case& c : cases) {
    const testing::ProgramOutput run = testing::RunMatch3("soak " + c.arguments + " 2>&1");
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, c.message);
  }
  // One level with two seeds gives 2 runs, and 5 swipes in each give the 10 swipes looked for.
  const testing::ProgramOutput run =
      testing::RunMatch3("soak --world " + testing::TwelveLevelWorldPath().string() +
                         " --levels 2 --seeds 2 --swipes 5 --jobs 2 2>&1");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("2 runs, 10 swipes"), std::string::npos) << run.out;
  // The leading space matters: without it, a count such as "10 breaks" would match too.
  EXPECT_NE(run.out.find(" 0 breaks\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace m3
