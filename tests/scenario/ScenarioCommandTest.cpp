// The scenario runner, in process and as the built program on the documented examples.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "harness/ScenarioRun.h"
#include "tests/support/ProgramRun.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

// Checks the scenario runner at two levels. In-process tests parse JSON text into a scenario,
// build a run from it and compare the snapshots its steps hand to a callback, while the fault
// table compares whole error messages. The remaining tests start the built program and judge its
// exit status and printed lines; they are skipped when MATCH3_BINARY is unset. Construction of a
// run already deals the board, so a test can inspect the start position without playing a step.
std::vector<ordered_json> Play(const std::string& text) {
  const Scenario scenario = ParseScenario(text, ".");
  ScenarioRun run(scenario);
  std::vector<ordered_json> snapshots;
  run.Play([&](const ordered_json& s) { snapshots.push_back(s); });
  return snapshots;
}

// Parsing and playing share one try block, so a fault from either stage comes back as text. An
// exception of another type is not caught here and fails the test. The "(no error)" result keeps a
// clean run distinct from an error whose message is empty.
std::string ErrorOf(const std::string& text) {
  try {
    Play(text);
  } catch (const ScenarioError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(Scenario, AnyDealtStartingBoardOfThreeColoursHasNoLine) {
  for (int seed = 1; seed <= 25; ++seed) {
    const Scenario scenario =
        ParseScenario(R"({"level": {"width": 6, "height": 6, "dots": ["R", "G", "B"]}, "seed": )" +
                          std::to_string(seed) + "}",
                      ".");
    ScenarioRun run(scenario);
    // The scenario has no steps and Play is not called, so this looks at the board exactly as it
    // was dealt.
    EXPECT_FALSE(run.session().board()->CheckForMatches()) << "seed " << seed;
  }
}

// Draws fill the board column by column from the bottom, while the snapshot lists the top row
// first. So 2 puts B at (0, 0), 1 puts G above it, 0 puts R at (1, 0), and 5, though outside
// [0,3), still gives B at (1, 1).
TEST(Scenario, AScriptedListReproducesTheBoardCellForCell) {
  const auto snapshots = Play(R"({"level": {"width": 2, "height": 2, "dots": ["R", "G", "B"]},
    "random": [2, 1, 0, 5], "steps": [{"snapshot": "a"}]})");
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0]["board"], ordered_json::parse(R"(["G B", "B R"])"));
  EXPECT_EQ(snapshots[0]["draws"], 4);
}

// The temporary scenario is gone once the constructor's statement ends, yet the steps are played
// after that. The run must therefore not depend on the caller keeping the scenario alive.
TEST(Scenario, ARunMadeFromATemporaryScenarioPlaysIt) {
  ScenarioRun run(ParseScenario(R"({"level": {"width": 2, "height": 2, "dots": ["R", "G"]},
    "board": ["R G", "G R"], "steps": [{"frames": 1}, {"snapshot": "a"}]})",
                                "."));
  std::vector<ordered_json> snapshots;
  run.Play([&](const ordered_json& s) { snapshots.push_back(s); });
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0]["frame"], 1);
}

// At 1/60 a frame, 0.5 seconds is 30 frames and 0.2 seconds is 12 more, which puts the second
// snapshot at frame 42.
TEST(Scenario, SecondsRunWholeTicksOfTheFrameTime) {
  const auto snapshots = Play(R"({"board": ["R G", "G R"], "level": {"width": 2, "height": 2,
    "dots": ["R", "G"]}, "frameSeconds": "1/60", "steps": [{"seconds": 0.5}, {"snapshot": "a"},
    {"seconds": 0.2}, {"snapshot": "b"}]})");
  EXPECT_EQ(snapshots[0]["frame"], 30);
  EXPECT_EQ(snapshots[1]["frame"], 42);
}

// The name becomes the suffix of the generated test's name, so it must be unique in the table and
// hold letters and digits without spaces.
struct Fault {
  const char* name;
  std::string text;
  std::string message;
};

class ScenarioFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ScenarioFault, IsOneLineNamingTheField) {
  EXPECT_EQ(ErrorOf(GetParam().text), GetParam().message);
}

// The outer braces are left off so that each case can append its own fields before closing the
// object.
const std::string kLevel = R"("level": {"width": 2, "height": 2, "dots": ["R", "G"]})";

// The 2 x 2 board needs four draws. With two values listed, the third draw fails at (1, 0), after
// column 0 has taken both. In EndlessRun the five frames of step 0 fit under the limit, so the
// message must blame step 1.
INSTANTIATE_TEST_SUITE_P(
    Files, ScenarioFault,
    ::testing::Values(
        Fault{"RandomRunsOut", "{" + kLevel + R"(, "random": [0, 1]})",
              "random: the scripted list ran out at draw 3 from [0,2) at SetUp (1, 0) "
              "(during the scene start)"},
        Fault{"NoRandomAtAll", "{" + kLevel + "}",
              "random: a draw from [0,2) at SetUp (0, 0) needs a `random` list or a "
              "`seed` (during the scene start)"},
        Fault{"BadToken", "{" + kLevel + R"(, "board": ["R Q", "G R"]})",
              "board: cell (1, 1): token \"Q\" does not parse"},
        Fault{"UnknownStep", "{" + kLevel + R"(, "seed": 1, "steps": [{"jump": 3}]})",
              "steps[0]: a step of unknown kind"},
        Fault{"UnknownDirection",
              "{" + kLevel + R"(, "seed": 1, "steps": [{"swipe": [0, 0], "dir": "north"}]})",
              "steps[0].dir: unknown direction \"north\" (right, up, left or down)"},
        Fault{"UnknownStart", "{" + kLevel + R"(, "seed": 1, "start": "running"})",
              "start: unknown start \"running\" (frozen or move)"},
        Fault{"UnknownField", "{" + kLevel + R"(, "seeds": 1})", "seeds: unknown field"},
        Fault{"BadFrameTime", "{" + kLevel + R"(, "seed": 1, "frameSeconds": "fast"})",
              "frameSeconds: expected a positive number or a fraction \"a/b\", found \"fast\""},
        Fault{"LevelField", R"({"level": {"width": 2, "height": 2, "dots": "R"}})",
              "level: dots: expected an array, found string"},
        Fault{"EndlessRun",
              "{" + kLevel + R"(, "seed": 1, "steps": [{"frames": 5}, {"seconds": 2000000}]})",
              "steps[1]: would run the scenario past 10000000 frames"},
        Fault{"NoSuchButton", "{" + kLevel + R"(, "seed": 1, "steps": [{"button": "Fly"}]})",
              "steps[0]: no button \"Fly\" in the scene"}),
    [](const auto& param) { return std::string(param.param.name); });

// ------------------------------------------------------------------ the built program

using Output = testing::ProgramOutput;

// Standard error is merged into the output, so fault messages can be checked and stray diagnostics
// are noticed.
Output RunBinary(const std::string& arguments) { return testing::RunMatch3(arguments + " 2>&1"); }

class ScenarioProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("MATCH3_BINARY") == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  }
};

TEST_F(ScenarioProgram, PlaysEveryDocumentedExample) {
  const std::filesystem::path examples = std::filesystem::path(MATCH3_SOURCE_DIR) / "docs/examples";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".json") continue;
    const Output run = RunBinary("scenario " + entry.path().string());
    EXPECT_EQ(run.status, 0) << entry.path() << "\n" << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      // This checks syntax alone and returns false on bad input instead of throwing, so each bad
      // line is reported separately.
      EXPECT_TRUE(ordered_json::accept(line)) << entry.path() << ": " << line;
    }
    ++played;
  }
  // Without a lower bound, an empty examples directory would let the loop pass with nothing
  // played.
  EXPECT_GE(played, 3);
}

TEST_F(ScenarioProgram, AFaultExitsWithStatusTwoAndOneLine) {
  const auto file = std::filesystem::temp_directory_path() / "match3-scenario-fault.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the program opens the file.
  std::ofstream(file) << R"({"level": {"width": 2, "height": 2, "dots": ["R"]}, "random": []})";
  const Output run = RunBinary("scenario " + file.string());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_NE(run.out.find("SetUp (0, 0)"), std::string::npos) << run.out;
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace m3
