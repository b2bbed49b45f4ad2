// The menu scene through the scenario runner: its panels, the level-select page and the way into
// the level scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/scenario/ScenarioRun.h"
#include "platform/Runtime.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

TEST(MenuScenario, FromTheTitleScreenThroughTheLevelSelectIntoALevel) {
  const Scenario scenario = ParseScenario(R"({"scene": "Splash", "seed": 3, "steps": [
    {"snapshot": "title"},
    {"button": "MenuGame"}, {"button": "PlayGame"}, {"frames": 1}, {"snapshot": "levels"},
    {"button": "ConfirmPanel", "arg": 1}, {"frames": 1}, {"snapshot": "confirm"},
    {"button": "Play"}, {"frames": 2}, {"snapshot": "level"}]})",
                                          ".");
  ScenarioRun run(scenario);
  std::vector<ordered_json> shots;
  run.Play([&](const ordered_json& s) { shots.push_back(s); });
  ASSERT_EQ(shots.size(), 4u);

  const ordered_json& title = shots[0];
  EXPECT_TRUE(title["panels"]["start"]);
  for (const char* hidden : {"menu", "levels", "settings", "confirm", "rate"}) {
    EXPECT_FALSE(title["panels"][hidden]) << hidden;
  }
  const ordered_json& levels = shots[1];
  EXPECT_TRUE(levels["panels"]["levels"]);
  EXPECT_EQ(levels["levelSelect"]["page"], 0);
  ASSERT_EQ(levels["levelSelect"]["levels"].size(), 9u);
  EXPECT_EQ(levels["levelSelect"]["levels"][0],
            ordered_json::parse(R"({"level": 1, "locked": false, "stars": 0})"));
  EXPECT_EQ(levels["levelSelect"]["levels"][8]["locked"], true);
  EXPECT_EQ(levels["log"], ordered_json::parse(R"(["Saved", "Saved"])"));

  EXPECT_TRUE(shots[2]["panels"]["confirm"]);
  EXPECT_EQ(run.session().runtime().activeScene(), "SampleScene");
  EXPECT_EQ(run.session().runtime().preferences().GetInt("Current Level", -1), 0);
  EXPECT_TRUE(shots[3].contains("board"));
  EXPECT_FALSE(shots[3].contains("levelSelect"));
}

TEST(MenuScenario, ALockedLevelCannotBeTappedIntoTheConfirmPanel) {
  const Scenario scenario = ParseScenario(R"({"scene": "Splash", "seed": 3, "steps": [
    {"button": "MenuGame"}, {"button": "PlayGame"}, {"button": "ConfirmPanel", "arg": 2},
    {"frames": 1}, {"snapshot": "after"}]})",
                                          ".");
  ScenarioRun run(scenario);
  std::vector<ordered_json> shots;
  run.Play([&](const ordered_json& s) { shots.push_back(s); });
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FALSE(shots[0]["panels"]["confirm"]);
}

}  // namespace
}  // namespace m3
