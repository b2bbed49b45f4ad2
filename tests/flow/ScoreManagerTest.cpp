// Score, stars, the bar and the progress that grows with the score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/FlowScene.h"

namespace m3::testing {
namespace {

FlowLevel AtLevel(int index) {
  FlowLevel level;
  level.levelIndex = index;
  return level;
}

// The default thresholds are 1000, 2000 and 3000. Exactly 1000 gives no star and 1001 gives one;
// {1000, 1} reaches the same 1001 in two steps, which shows that stars follow the running score,
// not the single increase.
TEST(ScoreManager, StarsNeedAScoreStrictlyAboveTheirThreshold) {
  struct Case {
    std::vector<int> increases;
    int stars;
  };
  const std::vector<Case> cases = {
      {{1000}, 0}, {{1001}, 1}, {{1000, 1}, 1}, {{2000}, 1}, {{2001}, 2}, {{900, 2200}, 3},
  };
  for (const Case& c : cases) {
    FlowScene scene;
    for (int amount : c.increases) scene.score().IncreaseScore(amount);
    EXPECT_EQ(scene.score().numberStars, c.stars) << scene.score().score;
  }
}

TEST(ScoreManager, ScoreTextTakesTheColourOfItsStars) {
  const Color authored{10, 20, 30, 255};
  struct Case {
    int score;
    Color expected;
  };
  const std::vector<Case> cases = {
      {500, authored},
      {1500, ScoreManager::kOneStarColor},
      {2500, ScoreManager::kTwoStarsColor},
      {3100, ScoreManager::kThreeStarsColor},
  };
  for (const Case& c : cases) {
    FlowScene scene;
    // A known colour is put in first, so the 500 case can show that a score below the first
    // threshold leaves the text colour alone.
    scene.score().scoreText->color = authored;
    scene.score().IncreaseScore(c.score);
    EXPECT_EQ(scene.score().scoreText->color, c.expected) << c.score;
  }
}

TEST(ScoreManager, OneBigIncreaseGivesEveryPassedStarAtOnce) {
  FlowScene scene;
  scene.score().IncreaseScore(900);
  scene.score().IncreaseScore(2200);
  EXPECT_EQ(scene.score().numberStars, 3);
  EXPECT_EQ(scene.score().scoreText->color, ScoreManager::kThreeStarsColor);
  scene.rt().Step();
  EXPECT_EQ(scene.Text("Score Text"), "3100");
}

TEST(ScoreManager, ScoresStopAtTheLargestIntInsteadOfWrapping) {
  constexpr int kLargest = 2147483647;
  FlowScene scene;
  // Both values start just below the limit, so adding 20 would pass it by 15 for the total and by
  // 10 for the score. The second increase then adds to values already at the limit. The high score
  // follows the capped score.
  scene.progress()->saveData.totalScore = kLargest - 5;
  scene.score().score = kLargest - 10;
  scene.score().IncreaseScore(20);
  scene.score().IncreaseScore(kLargest);
  EXPECT_EQ(scene.score().score, kLargest);
  EXPECT_EQ(scene.progress()->saveData.totalScore, kLargest);
  EXPECT_EQ(HighScoreAt(scene.progress()->saveData, 0), kLargest);
}

TEST(ScoreManager, BarFillsTowardsTheLastThreshold) {
  struct Case {
    int score;
    float fill;
  };
  // The last threshold, 600, sets the scale: 150 / 600 is 0.25, 600 fills the bar and 900 stays
  // capped at full.
  const std::vector<Case> cases = {{0, 0.0f}, {150, 0.25f}, {600, 1.0f}, {900, 1.0f}};
  for (const Case& c : cases) {
    FlowLevel level;
    level.scoreGoals = {200, 400, 600};
    FlowScene scene(level);
    EXPECT_FLOAT_EQ(scene.score().scoreBar->fillAmount, 0.0f) << "empty at scene start";
    if (c.score > 0) scene.score().IncreaseScore(c.score);
    EXPECT_FLOAT_EQ(scene.score().scoreBar->fillAmount, c.fill) << c.score;
  }
}

TEST(ScoreManager, ALevelWithoutAPositiveTopThresholdDoesNotBreakTheBar) {
  // Neither an empty list nor a top threshold of 0 leaves a usable divisor. The bar stays at 0
  // until points are scored and then shows full.
  for (const std::vector<int>& goals : {std::vector<int>{}, std::vector<int>{0}}) {
    FlowLevel level;
    level.scoreGoals = goals;
    FlowScene scene(level);
    EXPECT_FLOAT_EQ(scene.score().scoreBar->fillAmount, 0.0f);
    scene.score().IncreaseScore(20);
    EXPECT_FLOAT_EQ(scene.score().scoreBar->fillAmount, 1.0f);
  }
}

// "Saved" is written in step 5: the total, the leaderboard, the trigger and the stars are done
// by then, the bar (step 6) is not.
TEST(ScoreManager, IncreaseScoreTakesItsStepsInOrder) {
  FlowLevel level;
  level.scoreGoals = {10, 20, 30};
  FlowScene scene(level);
  std::vector<std::string> seen;
  // The echo runs while the line is being logged, so it sees the state in the middle of
  // IncreaseScore.
  scene.log().SetEcho([&](const Log::Line& line) {
    if (line.text != "Saved") return;
    ScoreManager& s = scene.score();
    const SaveData& record = scene.progress()->saveData;
    const auto best = scene.services().BestScore("leaderboard_total_score");
    seen.push_back(line.text + " total=" + std::to_string(record.totalScore) +
                   " board=" + std::to_string(best.value_or(-1)) +
                   " triggers=" + std::to_string(s.animator->triggers.size()) +
                   " stars=" + std::to_string(s.numberStars) +
                   " best=" + std::to_string(HighScoreAt(record, 0)) + "/" +
                   std::to_string(StarsAt(record, 0)) +
                   " bar=" + std::to_string(s.scoreBar->fillAmount));
  });
  scene.score().IncreaseScore(15);
  // 15 lies between 10 and 20, hence one star; the bar still reads 0 here and stands at 15 / 30 =
  // 0.5 after the call.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Saved total=15 board=15 triggers=1 stars=1 best=15/1 bar=0.000000"}));
  EXPECT_FLOAT_EQ(scene.score().scoreBar->fillAmount, 0.5f);
}

TEST(ScoreManager, EveryIncreaseSavesAndBestValuesNeverDrop) {
  FlowScene scene(AtLevel(4));
  SaveData& record = scene.progress()->saveData;
  // The planted bests lie above what play reaches: three times 600 gives 1800, less than 5000 and
  // worth one star, so both stay. The total has no such rule and goes from 100 to 1900.
  SetHighScoreAt(record, 4, 5000);
  SetStarsAt(record, 4, 3);
  record.totalScore = 100;
  for (int i = 0; i < 3; ++i) scene.score().IncreaseScore(600);
  EXPECT_EQ(scene.log().Count("Saved"), 3u);
  EXPECT_EQ(HighScoreAt(record, 4), 5000);
  EXPECT_EQ(StarsAt(record, 4), 3);
  EXPECT_EQ(record.totalScore, 1900);
  EXPECT_EQ(scene.services().BestScore("leaderboard_total_score"), 1900);
}

TEST(ScoreManager, ABestScoreIsKeptDuringPlayAndOutlivesALoss) {
  FlowLevel level = AtLevel(2);
  level.counterValue = 1;
  FlowScene scene(level);
  scene.score().IncreaseScore(1200);
  const SaveData& record = scene.progress()->saveData;
  EXPECT_EQ(HighScoreAt(record, 2), 1200);
  EXPECT_EQ(StarsAt(record, 2), 1);
  scene.board().currentState = GameState::move;
  // Spends the only move, which loses the level. The best score was already written during
  // IncreaseScore and has to survive this.
  scene.endGame().DecreaseCounterValue();
  EXPECT_EQ(HighScoreAt(record, 2), 1200);
}

TEST(ScoreManager, WithoutAProgressHolderOnlyTheDisplayCounts) {
  FlowLevel level;
  // Without a holder there is nothing to save into, and the leaderboard gets no total even though
  // the services are present.
  level.progressHolder = false;
  FlowScene scene(level);
  scene.score().IncreaseScore(1500);
  EXPECT_EQ(scene.score().numberStars, 1);
  EXPECT_FALSE(scene.log().Contains("Saved"));
  EXPECT_FALSE(scene.services().BestScore("leaderboard_total_score").has_value());
}

TEST(ScoreManager, ALevelBeyondTheRecordIsReportedOnceAndNeverWritten) {
  // Index 175 has no slot in the record, so its best score and stars are dropped. The total still
  // grows to 40 and both increases still save.
  FlowScene scene(AtLevel(175));
  scene.score().IncreaseScore(20);
  scene.score().IncreaseScore(20);
  EXPECT_EQ(scene.log().Count(
                "Progress has no entry for level index 175: its best score and stars are not kept"),
            1u);
  EXPECT_EQ(scene.progress()->saveData.totalScore, 40);
  EXPECT_EQ(scene.log().Count("Saved"), 2u);
}

TEST(ScoreManager, AnAbsentArrayInAnOldRecordGrowsToTakeTheLevel) {
  FlowScene scene(AtLevel(4));
  SaveData& record = scene.progress()->saveData;
  // Drops the array altogether; the write at index 4 has to create it again with room for at least
  // five entries.
  record.highScores.reset();
  scene.score().IncreaseScore(1100);
  EXPECT_EQ(HighScoreAt(record, 4), 1100);
  EXPECT_EQ(StarsAt(record, 4), 1);
}

}  // namespace
}  // namespace m3::testing
