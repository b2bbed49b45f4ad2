// The menu scene through the scenario runner: its panels, the level-select page and the way into
// the level scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "harness/ScenarioRun.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

// Snapshots are checked by position: title, levels, confirm, level. The single frames between a
// button and its snapshot let the scene act on the press, and two frames follow Play before the
// level is looked at.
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
  // Just one panel may be open on the title screen.
  for (const char* hidden : {"menu", "levels", "settings", "confirm", "rate"}) {
    EXPECT_FALSE(title["panels"][hidden]) << hidden;
  }
  const ordered_json& levels = shots[1];
  EXPECT_TRUE(levels["panels"]["levels"]);
  EXPECT_EQ(levels["levelSelect"]["page"], 0);
  // The page shows nine levels. In a new game the first is open and the ninth still locked.
  ASSERT_EQ(levels["levelSelect"]["levels"].size(), 9u);
  EXPECT_EQ(levels["levelSelect"]["levels"][0],
            ordered_json::parse(R"({"level": 1, "locked": false, "stars": 0})"));
  EXPECT_EQ(levels["levelSelect"]["levels"][8]["locked"], true);
  EXPECT_EQ(levels["log"], ordered_json::parse(R"(["Saved", "Saved"])"));

  EXPECT_TRUE(shots[2]["panels"]["confirm"]);
  EXPECT_EQ(run.session().runtime().activeScene(), "SampleScene");
  // The button's argument counts levels from 1, the stored preference from 0, so level 1 is kept
  // as 0. The fallback of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(run.session().runtime().preferences().GetInt("Current Level", -1), 0);
  EXPECT_TRUE(shots[3].contains("board"));
  // A snapshot describes the scene that is active, so the menu's part is gone once the level has
  // loaded.
  EXPECT_FALSE(shots[3].contains("levelSelect"));
}

// The same path as above but with level 2, which a new game has not unlocked. The button step
// itself is accepted and the run goes on; the panel simply stays closed.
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

// The documented example: from the title screen into level 1, won with one swipe, and back to a
// level select that shows level 1's stars and level 2 unlocked.
TEST(MenuScenario, FromTheTitleScreenToAWonLevelAndBackToTheLevelSelect) {
  const std::filesystem::path file =
      std::filesystem::path(MATCH3_SOURCE_DIR) / "docs/examples/title-to-won-level.json";
  const Scenario scenario = ReadScenarioFile(file);
  ScenarioRun run(scenario);
  std::map<std::string, ordered_json> shots;
  // Keyed by label, so two snapshots with the same label would leave one entry; the count of five
  // also shows that the labels differ.
  run.Play([&](const ordered_json& s) { shots[s["label"].get<std::string>()] = s; });
  ASSERT_EQ(shots.size(), 5u);

  // Index 1 is level 2. It is checked before the win so that the unlocking seen later is known to
  // come from the run.
  EXPECT_EQ(shots["title"]["levelSelect"]["levels"][1]["locked"], true);
  EXPECT_EQ(shots["level"]["currentState"], "pause");
  EXPECT_EQ(shots["started"]["currentState"], "move");
  EXPECT_EQ(shots["won"]["winOrLose"], 1);
  EXPECT_TRUE(shots["won"]["panels"]["win"]);

  const ordered_json& back = shots["level select"];
  EXPECT_TRUE(back["panels"]["levels"]);
  EXPECT_EQ(back["levelSelect"]["page"], 0);
  const ordered_json& levels = back["levelSelect"]["levels"];
  EXPECT_EQ(levels[0], ordered_json::parse(R"({"level": 1, "locked": false, "stars": 3})"));
  EXPECT_EQ(levels[1], ordered_json::parse(R"({"level": 2, "locked": false, "stars": 0})"));
  // Winning level 1 opens the next level only; level 3 stays locked.
  EXPECT_EQ(levels[2]["locked"], true);
  // The run's one record: the same holder came back with the menu.
  const SaveData& record = GameData::gameData->saveData;
  // The record counts levels from 0, so entry 0 is the level shown as 1.
  EXPECT_EQ(StarsAt(record, 0), 3);
  // The score at the moment of winning is the one that was kept as the high score.
  EXPECT_EQ(HighScoreAt(record, 0), shots["won"]["score"].get<int>());
}

}  // namespace
}  // namespace m3
