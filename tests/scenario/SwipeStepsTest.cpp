// The scenario runner's pointer steps play the swipe sectors exactly (docs/examples).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/ScenarioRun.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

// Plays a documented example in process and compares every snapshot with a table of frame, state,
// board and current dot. The helper reads the file, parses it and collects the snapshots in step
// order, so the table must follow the order of the labels in the example.
std::vector<ordered_json> PlayExample(const std::string& name) {
  const std::filesystem::path examples = std::filesystem::path(MATCH3_SOURCE_DIR) / "docs/examples";
  std::ifstream in(examples / name);
  std::stringstream text;
  text << in.rdbuf();
  const Scenario scenario = ParseScenario(text.str(), examples);
  ScenarioRun run(scenario);  // keeps a reference to the scenario
  std::vector<ordered_json> snapshots;
  run.Play([&](const ordered_json& s) { snapshots.push_back(s); });
  return snapshots;
}

TEST(SwipeSteps, AnglesPressAndReleaseFollowTheSectorsToTheFrame) {
  const std::vector<ordered_json> s = PlayExample("swipe-angles.json");
  // The loop below indexes the table by snapshot, so a different count has to stop the test here.
  ASSERT_EQ(s.size(), 5u);
  struct Expected {
    int frame;
    const char* state;
    std::vector<std::string> board;
    ordered_json currentDot;
  };
  // Rows run from the top and dots are column, row from the bottom. At frame 62 the piece E is
  // pressed at (1, 1); at 63 it has changed places with D and the current dot is (0, 1). At 124
  // the middle row is restored and A has moved up from (0, 0) to (0, 1), sending D down.
  const Expected expected[] = {
      {1, "wait", {"G H I", "D F E", "A B W"}, {2, 1}},
      {61, "move", {"G H I", "D E F", "A B W"}, nullptr},
      {62, "move", {"G H I", "D E F", "A B W"}, {1, 1}},
      {63, "wait", {"G H I", "E D F", "A B W"}, {0, 1}},
      {124, "wait", {"G H I", "A E F", "D B W"}, {0, 1}},
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE(s[i]["label"].get<std::string>());
    EXPECT_EQ(s[i]["frame"], expected[i].frame);
    EXPECT_EQ(s[i]["currentState"], expected[i].state);
    EXPECT_EQ(s[i]["board"], ordered_json(expected[i].board));
    EXPECT_EQ(s[i]["currentDot"], expected[i].currentDot);
    EXPECT_EQ(s[i]["counter"], 30);  // no swap here lines anything up
  }
}

}  // namespace
}  // namespace m3
