// OK, Next and Restart on the end panels: what they unlock, save and load.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "board/LevelPreference.h"
#include "flow/SceneNames.h"
#include "tests/flow/FlowScene.h"

namespace m3::testing {
namespace {

// Presses the buttons of the end panels and checks the three things they may change: the unlocked
// entries in the save data, the stored current level and the active scene. A handler only asks for
// a scene, and the change comes on a later step, so the tests read the record and the log first
// and the scene after one more step. Level indices count from 0, and the next level is index + 1.
FlowLevel AtLevel(int index) {
  FlowLevel level;
  level.levelIndex = index;
  return level;
}

// What a press left behind. The scene is read one step later than the rest, and saves counts only
// those made after the win's own.
struct Outcome {
  std::string scene;
  bool nextUnlocked;
  int currentLevel;
  std::size_t saves;
};

Outcome PressAfterWin(int levelIndex, const std::string& handler) {
  FlowScene scene(AtLevel(levelIndex));
  scene.board().currentState = GameState::move;
  scene.endGame().WinGame();
  // The win has already logged "Saved"; without this the count would be one too high.
  scene.log().Clear();
  scene.Press(handler);
  scene.rt().Step();
  const SaveData& record = scene.progress()->saveData;
  // Read before the step that changes the scene, so that nothing the new scene does can mix in. A
  // result of -1 would mean that no current level is stored.
  Outcome outcome{"", LevelUnlocked(record, levelIndex + 1),
                  scene.rt().preferences().GetInt(kCurrentLevelKey, -1),
                  scene.log().Count("Saved")};
  scene.rt().Step();
  outcome.scene = scene.rt().activeScene();
  return outcome;
}

TEST(EndPanelButtons, WinOkAndNextAtTheOrdinaryAndTheSpecialIndices) {
  struct Case {
    int level;
    const char* handler;
    const char* scene;
    bool unlocked;
    int currentLevel;
    std::size_t saves;
  };
  // At 4, OK and Next both unlock entry 5, but only Next moves the stored level on to 5. At 152
  // neither unlocks 153, yet OK still saves and loads the menu. At 170 Next ends at the menu.
  const Case cases[] = {
      {4, "WinOK", "Splash", true, 4, 1},
      {4, "NextLevel", "SampleScene", true, 5, 1},
      {152, "WinOK", "Splash", false, 152, 1},
      {152, "NextLevel", "SampleScene", false, 152, 0},  // nothing happens: the scene stays
      {170, "NextLevel", "Splash", false, 170, 1},
      {170, "WinOK", "Splash", false, 170, 0},  // no entry 171 to unlock, so nothing to save
  };
  for (const Case& c : cases) {
    const Outcome got = PressAfterWin(c.level, c.handler);
    const std::string what = std::string(c.handler) + " at " + std::to_string(c.level);
    EXPECT_EQ(got.scene, c.scene) << what;
    EXPECT_EQ(got.nextUnlocked, c.unlocked) << what;
    EXPECT_EQ(got.currentLevel, c.currentLevel) << what;
    EXPECT_EQ(got.saves, c.saves) << what;
  }
}

// A damaged "Current Level" holding the largest int has no next level to unlock or write.
TEST(EndPanelButtons, TheLargestIndexHasNoNextLevel) {
  // Adding 1 to the largest int is signed overflow, which is undefined in C++. Both buttons must
  // therefore go to the menu and leave the stored level as it was.
  for (const char* handler : {"WinOK", "NextLevel"}) {
    FlowScene scene(AtLevel(0));
    // Set after the scene is built, so the scene itself starts from an ordinary level.
    scene.board().level = std::numeric_limits<int>::max();
    scene.rt().preferences().SetInt(kCurrentLevelKey, scene.board().level);
    scene.board().currentState = GameState::move;
    scene.endGame().WinGame();
    scene.Press(handler);
    scene.rt().Step();
    scene.rt().Step();
    EXPECT_EQ(scene.rt().activeScene(), "Splash") << handler;
    EXPECT_EQ(scene.rt().preferences().GetInt(kCurrentLevelKey, -1),
              std::numeric_limits<int>::max())
        << handler;
  }
}

TEST(EndPanelButtons, TheSceneChangesOnlyAfterTheHandlerHasFinished) {
  FlowScene scene(AtLevel(152));
  // Called directly, not through Press, so no step runs between the handler and the checks.
  scene.backToSplash().WinOK();
  EXPECT_EQ(scene.rt().activeScene(), "SampleScene");
  EXPECT_TRUE(scene.log().Contains("Saved")) << "the save after the request still runs";
  scene.rt().Step();
  EXPECT_EQ(scene.rt().activeScene(), "Splash");
}

TEST(EndPanelButtons, NextRunsTheMilestoneCheck) {
  FlowScene scene(AtLevel(9));
  // Index 9 is the tenth level, which is the one the achievement is named for.
  SetLevelUnlocked(scene.progress()->saveData, 9, true);
  scene.restart().NextLevel();
  EXPECT_TRUE(scene.services().IsAchievementUnlocked("achievement_level_10"));
}

TEST(EndPanelButtons, LoseOkLoadsTheMenuAndUnlocksNothing) {
  FlowScene scene(AtLevel(4));
  scene.board().currentState = GameState::move;
  scene.endGame().currentCounterValue = 1;
  scene.endGame().DecreaseCounterValue();
  // Drops the "Saved" of the loss, so that the check below sees only what the button does.
  scene.log().Clear();
  scene.Press("LoseOK");
  scene.rt().Step();
  EXPECT_FALSE(scene.log().Contains("Saved")) << "the loss has saved already";
  scene.rt().Step();
  EXPECT_EQ(scene.rt().activeScene(), "Splash");
  EXPECT_FALSE(LevelUnlocked(scene.progress()->saveData, 5));
}

// No ending is reached here: the score alone has put 2500 and 2 stars in the record, and they
// outlive the rebuild that resets the score to 0 and the counter to 30.
TEST(EndPanelButtons, RestartRebuildsTheSameLevelAndKeepsItsBestValues) {
  FlowScene scene(AtLevel(4));
  scene.score().IncreaseScore(2500);
  scene.Press("Restart");
  scene.rt().Steps(2);
  EXPECT_EQ(scene.rt().activeScene(), "SampleScene");
  EXPECT_EQ(scene.board().level, 4);
  EXPECT_EQ(scene.score().score, 0);
  EXPECT_EQ(scene.endGame().currentCounterValue, 30);
  EXPECT_EQ(HighScoreAt(scene.progress()->saveData, 4), 2500);
  EXPECT_EQ(StarsAt(scene.progress()->saveData, 4), 2);
  EXPECT_FALSE(LevelUnlocked(scene.progress()->saveData, 5)) << "leaving a won level this way";
}

TEST(EndPanelButtons, WithoutAProgressHolderTheScenesStillChange) {
  FlowLevel level = AtLevel(4);
  level.progressHolder = false;
  FlowScene scene(level);
  scene.restart().NextLevel();
  scene.rt().Step();
  EXPECT_EQ(scene.rt().activeScene(), "SampleScene");
  // SampleScene was active before the press too, so the stored 5 is what shows that Next went
  // ahead.
  EXPECT_EQ(scene.rt().preferences().GetInt(kCurrentLevelKey), 5);
}

TEST(EndPanelButtons, WithoutTheBoardNothingIsUnlockedOnAGuess) {
  FlowScene scene(AtLevel(4));
  scene.backToSplash().board = nullptr;
  scene.restart().board = nullptr;
  scene.backToSplash().WinOK();
  scene.restart().NextLevel();
  // Entry 1 is what a guessed index of 0 would unlock, and entry 5 is the true next level; neither
  // may open.
  EXPECT_FALSE(LevelUnlocked(scene.progress()->saveData, 1));
  EXPECT_FALSE(LevelUnlocked(scene.progress()->saveData, 5));
  EXPECT_EQ(scene.rt().preferences().GetInt(kCurrentLevelKey), 4);
  EXPECT_TRUE(scene.log().Contains("OK on the win panel found no board: no level is unlocked"));
  scene.rt().Step();
  EXPECT_EQ(scene.rt().activeScene(), "Splash");
}

}  // namespace
}  // namespace m3::testing
