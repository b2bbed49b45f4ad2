// The worked board examples of docs/examples do what docs/scenario-format.md says they do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/ScenarioRun.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

const std::filesystem::path kExamples = std::filesystem::path(MATCH3_SOURCE_DIR) / "docs/examples";

ordered_json ReadExample(const std::string& name) {
  std::ifstream in(kExamples / name);
  std::stringstream text;
  text << in.rdbuf();
  return ordered_json::parse(text.str());
}

// Turns the document back into text so that a test's edits pass through the real parser, then
// collects the snapshots in the order the run takes them. Errors from parsing or playing reach the
// caller.
std::vector<ordered_json> Play(const ordered_json& doc) {
  const Scenario scenario = ParseScenario(doc.dump(), kExamples);
  ScenarioRun run(scenario);
  std::vector<ordered_json> snapshots;
  run.Play([&](const ordered_json& s) { snapshots.push_back(s); });
  return snapshots;
}

// Splits each row at whitespace, so "G L:R B" gives the three tokens G, L:R and B.
std::vector<std::vector<std::string>> Cells(const ordered_json& board) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : board) {
    std::istringstream tokens(row.get<std::string>());
    rows.emplace_back();
    for (std::string token; tokens >> token;) rows.back().push_back(token);
  }
  return rows;
}

// The first line of three found, as "row r" / "column c", or empty.
std::string LineOfThree(const std::vector<std::vector<std::string>>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& t = rows[r][c];
      // The bounds test comes first and guards the two lookups. Whole tokens are compared, so "R|"
      // does not match "R".
      if (c + 2 < rows[r].size() && rows[r][c + 1] == t && rows[r][c + 2] == t) {
        return "row " + std::to_string(r);
      }
      // Only the row index is checked, so the rows below must be at least as long as this one.
      if (r + 2 < rows.size() && rows[r + 1][c] == t && rows[r + 2][c] == t) {
        return "column " + std::to_string(c);
      }
    }
  }
  return "";
}

TEST(BoardExamples, TheStartingBoardOfTheFirstLevelHasNoLineForAnySeed) {
  ordered_json doc = ReadExample("starting-board.json");
  // Only the seed changes between runs; the same document is reused.
  for (int seed = 1; seed <= 30; ++seed) {
    doc["seed"] = seed;
    const auto shots = Play(doc);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(LineOfThree(Cells(shots[0]["board"])), "") << "seed " << seed;
    EXPECT_EQ(shots[0]["currentState"], "pause");
    EXPECT_FALSE(shots[0]["moving"].empty()) << "dealt pieces start above their cells";
    EXPECT_TRUE(shots[1]["moving"].empty()) << "and have landed seven frames later";
    // Landing moves the pieces but does not change which cell each belongs to.
    EXPECT_EQ(shots[1]["board"], shots[0]["board"]);
  }
}

TEST(BoardExamples, TheScriptedListDecidesEveryCellAndRunningOutIsNamed) {
  ordered_json doc = ReadExample("scripted-board.json");
  const auto shots = Play(doc);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["board"], ordered_json::parse(R"(["G L:R B", "R B G"])"));
  // One draw for each cell of the board, three columns by two rows.
  EXPECT_EQ(shots[0]["draws"], 6);

  // With five values left the sixth draw fails. It belongs to the last cell, column 2 of row 1,
  // hence "(2, 1)" in the message.
  doc["random"].erase(doc["random"].size() - 1);
  try {
    Play(doc);
    ADD_FAILURE() << "a list one value short played through";
  } catch (const ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()),
              "random: the scripted list ran out at draw 6 from [0,3) at SetUp (2, 1) "
              "(during the scene start)");
  }
}

// The tokens must come back just as expected, including those that join two parts with a colon.
TEST(BoardExamples, ObstacleTokensAreShownBackWithTheirHitPoints) {
  const auto shots = Play(ReadExample("obstacles.json"));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["board"],
            ordered_json::parse(R"(["R G C2 #", "L:G K2:B S3 C2:#", "B R G R"])"));
  EXPECT_EQ(shots[0]["currentState"], "move");
}

TEST(BoardExamples, ASwapMakingFourInARowLeavesABombAndPlayGoesOn) {
  const auto shots = Play(ReadExample("swap-and-clear.json"));
  ASSERT_EQ(shots.size(), 3u);
  // The first snapshot already shows the four R in the bottom row, before they are cleared.
  EXPECT_EQ(shots[0]["board"], ordered_json::parse(R"(["G B Y G", "B G G B", "R R R R"])"));
  EXPECT_EQ(shots[1]["score"], 60);
  // Row 2 is the bottom row; the bomb stays in the second of the four cells.
  EXPECT_EQ(Cells(shots[1]["board"])[2][1], "R|");
  EXPECT_TRUE(shots[2]["moving"].empty());
  EXPECT_EQ(shots[2]["winOrLose"], 0);
  // Once nothing moves, the refilled board must not hold a line that was left uncleared.
  EXPECT_EQ(LineOfThree(Cells(shots[2]["board"])), "");
}

}  // namespace
}  // namespace m3
