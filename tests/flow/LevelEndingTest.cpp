// Whole levels through the board: the endings as the board's turn meets them, and the documented
// example scenarios of the starter world played to a win and to a loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/EndGameManager.h"
#include "harness/ScenarioRun.h"
#include "tests/support/TextBoard.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

// Gives the position of the first line whose text matches exactly, or -1 if there is none. As -1
// sorts before any real position, a caller comparing order must first check that the earlier line
// exists.
std::ptrdiff_t LineIndex(const Log& log, const std::string& text) {
  const auto& lines = log.lines();
  auto found = std::find_if(lines.begin(), lines.end(),
                            [&](const Log::Line& line) { return line.text == text; });
  return found == lines.end() ? -1 : found - lines.begin();
}

bool Shown(const ObjectRef& panel) { return panel && panel->activeInHierarchy(); }

// One move is left and three A are needed. The swipe trades the bottom-left B for the A above it.
// Spending the move takes the counter from 1 to 0 and declares the loss, then clearing the three
// pieces meets the goal and declares the win. After 0.5 s the result is already 1 while the loss
// panel is still up; once the cascade is over, the win panel has replaced it.
TEST(LevelEnding, ALastMoveThatMeetsTheGoalsLosesFirstThenWinsAndShowsOnlyTheWinPanel) {
  TextBoardOptions options;
  options.requirements = {GameType::Moves, 1};
  options.goals = {{3, 0, "", "A"}};
  TextBoard text({"A B W D", "B A A E"}, options);
  text.Swipe(0, 0, "up");  // the bottom row reads A A A E
  text.StepSeconds(0.5);
  const EndGameManager& ending = *text.runtime().Find<EndGameManager>();
  EXPECT_EQ(ending.winOrLose, 1);
  EXPECT_TRUE(Shown(ending.tryAgainPanel)) << "while the move's cascade still runs";
  const Log& log = text.runtime().log();
  ASSERT_GE(LineIndex(log, "You Lose!"), 0);
  EXPECT_LT(LineIndex(log, "You Lose!"), LineIndex(log, "You Win!"));

  text.StepSeconds(3.0);
  EXPECT_TRUE(Shown(ending.youWinPanel));
  EXPECT_FALSE(Shown(ending.tryAgainPanel));
  EXPECT_EQ(text.board().currentState, GameState::pause);
  EXPECT_EQ(ending.pauseOrMove, 1);
}

TEST(LevelEnding, AnEmptyGoalListIsWonByTheFirstClearedPiece) {
  TextBoardOptions options;
  options.goals.clear();
  TextBoard text({"A B W D", "B A A E"}, options);
  text.Swipe(0, 0, "up");
  text.StepSeconds(3.0);
  const EndGameManager& ending = *text.runtime().Find<EndGameManager>();
  EXPECT_EQ(ending.winOrLose, 1);
  EXPECT_EQ(ending.currentCounterValue, 0);
  EXPECT_TRUE(Shown(ending.youWinPanel));
  // A cascade may declare the win more than once, so the two counts are compared with each other,
  // not with 1.
  EXPECT_EQ(text.runtime().log().Count("You win!"), text.runtime().log().Count("You Win!"));
}

// Plays a file from docs/examples and keeps its snapshots by label. A repeated label would
// overwrite the earlier snapshot, so the callers check the number of entries first.
std::map<std::string, ordered_json> PlayExample(const std::string& name) {
  const Scenario scenario =
      ReadScenarioFile(std::string(MATCH3_SOURCE_DIR) + "/docs/examples/" + name);
  ScenarioRun run(scenario);
  std::map<std::string, ordered_json> byLabel;
  run.Play([&](const ordered_json& s) { byLabel[s["label"].get<std::string>()] = s; });
  return byLabel;
}

ordered_json Panels(bool win, bool lose, bool alert, bool fade, bool levelInfo) {
  return {{"win", win}, {"lose", lose}, {"alert", alert}, {"fade", fade}, {"levelInfo", levelInfo}};
}

void ExpectPanels(const ordered_json& snapshot, const ordered_json& expected) {
  for (const auto& [name, shown] : expected.items()) {
    EXPECT_EQ(snapshot["panels"][name], shown) << snapshot["label"] << ": panel " << name;
  }
}

TEST(LevelExamples, TheFirstStarterLevelIsWonByFourSwipesAndOkUnlocksTheNext) {
  auto s = PlayExample("level-won.json");
  // Checked before any lookup, because operator[] on the map adds a null entry for an unknown
  // label instead of failing.
  ASSERT_EQ(s.size(), 6u);
  ExpectPanels(s["intro"], Panels(false, false, false, true, true));
  EXPECT_EQ(s["intro"]["currentState"], "pause");
  EXPECT_EQ(s["intro"]["counterColor"], ordered_json::parse("[255, 88, 0, 255]"));
  EXPECT_EQ(s["intro"]["goalLabels"], ordered_json::parse(R"(["0/10"])"));

  ExpectPanels(s["playing"], Panels(false, false, false, false, false));
  EXPECT_EQ(s["playing"]["currentState"], "move");
  EXPECT_EQ(s["playing"]["counterColor"], ordered_json::parse("[255, 255, 255, 255]"));

  EXPECT_EQ(s["three reds"]["counter"], 19);
  EXPECT_EQ(s["three reds"]["goalLabels"], ordered_json::parse(R"(["3/10"])"));
  EXPECT_EQ(s["three reds"]["score"], 60);
  // The total carries over between levels: the 60 scored here come on top of 500 already in the
  // record.
  EXPECT_EQ(s["three reds"]["progress"]["totalScore"], 560);
  EXPECT_EQ(s["nine reds"]["goalLabels"], ordered_json::parse(R"(["9/10"])"));

  const ordered_json& won = s["won"];
  ExpectPanels(won, Panels(true, false, false, true, false));
  EXPECT_EQ(won["winOrLose"], 1);
  EXPECT_EQ(won["pauseOrMove"], 1);
  // Zeroed by the win, not used up: it stood at 19 after three reds, and the few swipes left could
  // not have spent that.
  EXPECT_EQ(won["counter"], 0);
  EXPECT_EQ(won["currentState"], "pause");
  EXPECT_EQ(won["goalLabels"], ordered_json::parse(R"(["10/10"])"));
  EXPECT_EQ(won["adsButton"], false);
  EXPECT_EQ(won["progress"]["highScore"], won["score"]);
  EXPECT_EQ(won["progress"]["stars"], won["numberStars"]);

  EXPECT_EQ(s["menu"]["scene"], "Splash");
  // OK after the win adds index 1, the next level; after the loss in the next test the list stays
  // at [0].
  EXPECT_EQ(s["menu"]["progress"]["unlocked"], ordered_json::parse("[0, 1]"));
}

TEST(LevelExamples, ATimedStarterLevelRunsOutAfterThreeSwipesAndOkLeavesTheNextLocked) {
  auto s = PlayExample("level-lost.json");
  ASSERT_EQ(s.size(), 7u);
  EXPECT_EQ(s["intro after ten seconds"]["counter"], 60) << "no time passes behind the intro";
  ExpectPanels(s["thirteen seconds left"], Panels(false, false, false, false, false));
  EXPECT_EQ(s["thirteen seconds left"]["counter"], 13);
  ExpectPanels(s["warning"], Panels(false, false, true, false, false));
  // Only 3 of 20 are collected, so the goal is still open when the time runs out and the result
  // becomes 2, a loss.
  EXPECT_EQ(s["warning"]["goals"], ordered_json::parse("[[3, 20]]"));

  const ordered_json& lost = s["lost"];
  ExpectPanels(lost, Panels(false, true, false, true, false));
  EXPECT_EQ(lost["winOrLose"], 2);
  EXPECT_EQ(lost["counter"], 0);
  EXPECT_EQ(lost["currentState"], "pause");
  EXPECT_EQ(lost["adsButton"], true) << "the bonus stays on offer after a loss";
  EXPECT_NE(std::find(lost["log"].begin(), lost["log"].end(), "You Lose!"), lost["log"].end());

  EXPECT_EQ(s["menu"]["scene"], "Splash");
  EXPECT_EQ(s["menu"]["progress"]["unlocked"], ordered_json::parse("[0]"));
}

}  // namespace
}  // namespace m3
