// Collection goals: counting by tag, the capped labels and the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/FlowScene.h"

namespace m3::testing {
namespace {

FlowLevel WithGoals(std::vector<BlankGoal> goals) {
  FlowLevel level;
  level.goals = std::move(goals);
  return level;
}

// Stands in for one cleared piece without touching the board: CompareGoal counts the tag, then
// UpdateGoals refreshes the labels and checks for the win. In the other order both would lag one
// piece behind.
void Clear(FlowScene& scene, const std::string& tag) {
  scene.goals().CompareGoal(tag);
  scene.goals().UpdateGoals();
}

TEST(GoalManager, EachGoalIsShownOnTheIntroAndOnTheBar) {
  FlowScene scene(WithGoals({Goal(12, "Red"), Goal(8, "Breakable")}));
  scene.rt().Step();  // the panels show what they were given on their first frame
  EXPECT_EQ(scene.GoalIntroLabels(), (std::vector<std::string>{"0/12", "0/8"}));
  EXPECT_EQ(scene.GoalBarLabels(), (std::vector<std::string>{"0/12", "0/8"}));
  const GoalPanel& first = *scene.goals().currentGoals[0];
  EXPECT_EQ(first.thisImage->picture, "piece:Red");
}

TEST(GoalManager, ThreeRedPiecesCountUpAndWinOnTheThird) {
  FlowScene scene(WithGoals({Goal(3, "Red")}));
  scene.rt().Step();
  scene.board().currentState = GameState::move;
  std::vector<std::string> labels;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.endGame().winOrLose, 0) << "not yet won before piece " << i + 1;
    Clear(scene, "Red");
    labels.push_back(scene.GoalBarLabels()[0]);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
  EXPECT_EQ(scene.endGame().winOrLose, 1);
  EXPECT_EQ(scene.log().Count("You win!"), 1u);
  EXPECT_EQ(scene.GoalIntroLabels(), (std::vector<std::string>{"0/3"})) << "the intro stays";
}

TEST(GoalManager, CountsGoOnPastTheTargetWhileTheLabelStopsAtIt) {
  FlowScene scene(WithGoals({Goal(3, "Red")}));
  // The label caps at 3/3 while the count runs on to 5. Clearings three, four and five each find
  // the goal met, which gives the three entries of both log lines.
  for (int i = 0; i < 5; ++i) Clear(scene, "Red");
  EXPECT_EQ(scene.GoalBarLabels()[0], "3/3");
  EXPECT_EQ(scene.goals().levelGoals[0].numberCollected, 5);
  // Every later clearing declares the win again.
  EXPECT_EQ(scene.log().Count("You win!"), 3u);
  EXPECT_EQ(scene.log().Count("You Win!"), 3u);
}

TEST(GoalManager, TagsCountOnlyTowardsGoalsOfExactlyThatName) {
  // One "Red" raises both Red goals to 1/4, as the first match does not use the tag up. "red"
  // differs in case and "Green" has no goal, so neither changes a label.
  FlowScene scene(WithGoals({Goal(4, "Red"), Goal(4, "Red"), Goal(4, "Blue")}));
  Clear(scene, "Red");
  Clear(scene, "red");
  Clear(scene, "Green");
  EXPECT_EQ(scene.GoalBarLabels(), (std::vector<std::string>{"1/4", "1/4", "0/4"}));
  EXPECT_EQ(scene.endGame().winOrLose, 0);
}

TEST(GoalManager, AnEmptyGoalListIsWonByTheFirstClearedPiece) {
  FlowScene scene(WithGoals({}));
  EXPECT_EQ(scene.endGame().winOrLose, 0);
  // With no goals there is nothing left to collect, yet the win is declared only once a clearing
  // is counted, whatever its tag.
  Clear(scene, "Yellow");
  EXPECT_EQ(scene.endGame().winOrLose, 1);
  EXPECT_TRUE(scene.log().Contains("You win!"));
}

TEST(GoalManager, ANewAttemptStartsEveryGoalAtZero) {
  FlowScene scene(WithGoals({Goal(6, "Red")}));
  Clear(scene, "Red");
  Clear(scene, "Red");
  scene.Press("Restart");
  scene.rt().Steps(3);  // the press, the new scene's start, its panels' first frame
  // goals() looks the manager up anew, so this reads the new scene's counts; a reference taken
  // before the press would belong to the old scene.
  EXPECT_EQ(scene.goals().levelGoals[0].numberCollected, 0);
  EXPECT_EQ(scene.GoalBarLabels(), (std::vector<std::string>{"0/6"}));
}

TEST(GoalManager, WithoutALevelEntryTheAuthoredGoalsStand) {
  FlowScene scene;
  GoalManager& goals = scene.goals();
  goals.authoredGoals = {Goal(2, "Teal")};
  goals.authoredGoals[0].numberCollected = 1;
  // Without a world there is no level entry to take goals from, so GetGoals falls back on the
  // authored list.
  scene.board().world.reset();
  goals.GetGoals();
  // Compares addresses, not contents: levelGoals has to refer to the authored list itself, not to
  // a copy.
  EXPECT_EQ(goals.levelGoals.data(), goals.authoredGoals.data());
  EXPECT_EQ(goals.authoredGoals[0].numberCollected, 1) << "authored counts are not reset";
}

}  // namespace
}  // namespace m3::testing
