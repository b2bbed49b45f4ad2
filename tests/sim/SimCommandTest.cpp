// `match3 sim` as the built program: its output, its threads and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestWorld.h"

namespace m3 {
namespace {

using testing::RunMatch3;

// Node cannot start a program: under WebAssembly these tests skip themselves.
class SimCommand : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running too, so no test of this fixture reaches
  // RunMatch3 without the variable.
  void SetUp() override {
    if (std::getenv("MATCH3_BINARY") == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  }
};

std::string TwelveLevels() { return testing::TwelveLevelWorldPath().string(); }

// Writes to a fixed name in the temporary directory, replacing what was there, so tests that may
// run side by side need different names. The unnamed stream closes at the end of its statement,
// which puts the text on disk before the program is started to read it.
std::string WriteWorld(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path.string();
}

TEST_F(SimCommand, TheSameSeedsPrintTheSameLinesWhateverTheThreads) {
  struct Case {
    const char* bot;
    const char* levels;
    // One line is printed for each level, not for each run: --all over twelve levels with two runs
    // each gives 12 lines, and five runs of one level give 1.
    int lines;
  };
  for (const Case& c :
       {Case{"greedy", "--all --runs 2", 12}, Case{"random", "--level 3 --runs 5", 1},
        Case{"planner", "--level 5 --runs 5", 1}}) {
    const std::string common = "sim --world " + TwelveLevels() + " " + c.levels +
                               " --seed 11 --think 0.3 --playouts 16 --bot " + c.bot;
    // Error output is dropped, so the comparison covers the results alone.
    const auto one = RunMatch3(common + " --jobs 1 2>/dev/null");
    const auto four = RunMatch3(common + " --jobs 4 2>/dev/null");
    ASSERT_EQ(one.status, 0) << c.bot;
    EXPECT_EQ(one.out, four.out) << c.bot;
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), c.lines) << c.bot;
  }
}

// The play model steps the same frames as the scene, so a seed plays the same game on both.
TEST_F(SimCommand, TheModelPrintsWhatTheFramesPrint) {
  const std::string shipped = std::string(MATCH3_SOURCE_DIR) + "/content/world.json";
  struct Case {
    std::string world;
    std::string plays;
  };
  for (const Case& c : {Case{TwelveLevels(), "--level 1 --runs 4 --bot greedy"},
                        Case{TwelveLevels(), "--level 4 --runs 3 --bot random --think 0"},
                        Case{TwelveLevels(), "--level 11 --runs 3 --bot greedy --think 6"},
                        Case{shipped, "--level 2 --runs 3 --bot greedy"},
                        Case{shipped, "--level 7 --runs 2 --bot planner --playouts 12"}}) {
    // Both commands share this text and differ only in --engine, so a difference in output can
    // come only from the engine.
    const std::string common = "sim --world " + c.world + " " + c.plays + " --each --jobs 2";
    const auto frames = RunMatch3(common + " --engine frames 2>/dev/null");
    const auto model = RunMatch3(common + " --engine model 2>/dev/null");
    ASSERT_EQ(frames.status, 0) << c.plays;
    EXPECT_EQ(frames.out, model.out) << c.world << " " << c.plays;
  }
}

TEST_F(SimCommand, ALineReportsTheRunsOfItsLevel) {
  const auto run =
      RunMatch3("sim --world " + TwelveLevels() + " --level 4 --runs 5 --think 0 2>/dev/null");
  ASSERT_EQ(run.status, 0);
  // The whole output is parsed as one document, so a second line would make the parse throw and
  // fail the test.
  const auto line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line["level"], 4);
  EXPECT_EQ(line["runs"], 5);
  EXPECT_EQ(line["counter"], "seconds");  // the fourth test level is timed
  // The interval is a pair, low end first, and must enclose the measured rate, including when
  // every run is won or lost.
  const double low = line["winRate95"][0];
  const double high = line["winRate95"][1];
  EXPECT_LE(low, line["winRate"].get<double>());
  EXPECT_GE(high, line["winRate"].get<double>());
  // Only their presence is checked here; the values depend on how the plays went.
  for (const char* field : {"score", "stars", "shufflesPerMove", "capped", "leftOnWins"}) {
    EXPECT_TRUE(line.contains(field)) << field;
  }
  // The entries of stars are counts of runs. Each run falls in exactly one of them, so they add up
  // to the five runs asked for.
  int stars = 0;
  for (const auto& count : line["stars"]) stars += count.get<int>();
  EXPECT_EQ(stars, 5);
}

TEST_F(SimCommand, AGoalOfAColourNeverDealtIsNeverWon) {
  // One Purple is wanted but only four other colours are dealt, so none of the eight moves can
  // serve the goal.
  const std::string world = WriteWorld("sim-undealt-goal.json", R"({"levels": [{
      "width": 6, "height": 6, "dots": ["Red", "Blue", "Green", "Yellow"],
      "scoreGoals": [100, 200, 300],
      "endGameRequirements": {"gameType": "Moves", "counterValue": 8},
      "levelGoals": [{"numberNeeded": 1, "matchValue": "Purple"}]}]})");
  const auto run =
      RunMatch3("sim --world " + world + " --level 1 --runs 6 --jobs 2 --think 0 " + "2>/dev/null");
  ASSERT_EQ(run.status, 0);
  const auto line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line["wins"], 0);
  EXPECT_EQ(line["capped"], 0);  // the moves run out: a loss, not a stall
  // With no wins there is nothing to report about what was left over, and the field is null rather
  // than 0.
  EXPECT_EQ(line["leftOnWins"], nullptr);
}

TEST_F(SimCommand, RefusesWhatItCannotPlayWithOneLineAndStatus2) {
  const std::string broken = WriteWorld("sim-broken-world.json", R"({"levels": [{"width": 0}]})");
  // The leading space lets this follow any options, or stand alone as in the case that names no
  // level at all.
  const std::string twelve = " --world " + TwelveLevels();
  struct Case {
    std::string arguments;
    std::string says;
  };
  // Levels 0 and 13 lie just outside the twelve of the test world, counted from 1. Each expected
  // text is only a part of the message, so the wording around it may change.
  const std::vector<Case> cases = {
      {"--level 0" + twelve, "no level 0"},
      {"--level 13" + twelve, "no level 13"},
      {"--level 1 --runs 0" + twelve, "--runs must be at least 1"},
      {"--level 1 --bot smart" + twelve, "unknown bot \"smart\""},
      {"--level 1 --world " + broken, "sim-broken-world.json: level 1"},
      {"--level 1 --world no/such/world.json", "no/such/world.json"},
      {"--all --level 1" + twelve, "either --level N or --all"},
      {twelve, "either --level N or --all"},
      {"--level 1 --jobs 0" + twelve, "--jobs must be at least 1"},
      {"--level 1 --think soon" + twelve, "--think wants a number"},
      {"--level one" + twelve, "--level wants a whole number"},
      {"--level 1 --fast yes" + twelve, "--fast: unknown option"},
      {"--level 1 --engine quick" + twelve, "--engine is frames or model"},
  };
  for (const Case& c : cases) {
    // Both streams are merged here, so the count of one line covers everything the program says,
    // wherever it says it.
    const auto run = RunMatch3("sim " + c.arguments + " 2>&1");
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.arguments << run.out;
    // rfind with position 0 can match only at the very start, so this checks the prefix.
    EXPECT_EQ(run.out.rfind("match3 sim: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << " said: " << run.out;
  }
}

}  // namespace
}  // namespace m3
