// The move and time counter, the two endings and the low-counter warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/FlowScene.h"

namespace m3::testing {
namespace {

// Drives EndGameManager inside a FlowScene and reads the counter, the panels, the log and the
// board state. A fresh scene holds its board in pause, where neither moves nor seconds are
// charged, so tests that need counting set the state to move or press OK first. Each ending shows
// its panel, logs, saves if there is a progress holder, and leaves the board paused with the
// counter at 0; that pause is what stops further counting. The timer tests choose the frame length
// so that the frame on which a second ends can be worked out by hand.
FlowLevel MovesLevel(int moves) {
  FlowLevel level;
  level.counterValue = moves;
  return level;
}

// The frame time is a fraction of a second, numerator over denominator: {1, 4} means four frames
// to the second.
FlowLevel TimeLevel(int seconds, FrameTime frame = {1, 60}) {
  FlowLevel level;
  level.gameType = GameType::Time;
  level.counterValue = seconds;
  level.frameTime = frame;
  return level;
}

TEST(EndGameManager, SetupShowsTheCounterAndTheCaptionOfTheLevelType) {
  FlowScene moves(MovesLevel(12));
  EXPECT_EQ(moves.Text("Counter Text"), "12");
  EXPECT_TRUE(moves.Shown("Moves Label"));
  EXPECT_FALSE(moves.Shown("Time Label"));

  FlowScene time(TimeLevel(40));
  EXPECT_EQ(time.Text("Counter Text"), "40");
  EXPECT_FALSE(time.Shown("Moves Label"));
  EXPECT_TRUE(time.Shown("Time Label"));
  // The timer opens with a full second to run, so the starting value stays on show for one second
  // before the first count.
  EXPECT_FLOAT_EQ(time.endGame().timerSeconds, 1.0f);
}

TEST(EndGameManager, ThreeMovesRunDownToTheLosePanel) {
  FlowScene scene(MovesLevel(3));
  scene.board().currentState = GameState::move;
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    scene.endGame().DecreaseCounterValue();
    shown.push_back(scene.Text("Counter Text"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_TRUE(scene.Shown("Try Again Panel"));
  EXPECT_FALSE(scene.Shown("You Win Panel"));
  // This pair records the ending: 1 and 2 after a loss, 1 and 1 after a win, 0 and 0 before
  // either.
  EXPECT_EQ(scene.endGame().pauseOrMove, 1);
  EXPECT_EQ(scene.endGame().winOrLose, 2);
  EXPECT_EQ(scene.board().currentState, GameState::pause);
}

// The state is left as the scene starts it, which is pause; compare the test above, where the same
// call counts once the state is move.
TEST(EndGameManager, AMoveWhileThePauseHoldsTheBoardCostsNothing) {
  FlowScene scene(MovesLevel(3));
  scene.endGame().DecreaseCounterValue();
  EXPECT_EQ(scene.endGame().currentCounterValue, 3);
}

// The steps of an ending are watched from the log lines they write: "You Lose!" comes after the
// panel, the state and the warning, and before the counter is zeroed; "Saved" after the pair.
TEST(EndGameManager, LoseGameTakesItsStepsInOrder) {
  FlowScene scene(MovesLevel(1));
  scene.board().currentState = GameState::move;
  // Shown beforehand, so that alert=0 in the first line proves that the ending has hidden it.
  scene.alert().alertPanel->SetActive(true);
  std::vector<std::string> seen;
  // The echo runs inside the call that writes the line, so it catches values in mid-ending that
  // are overwritten by the time the call returns.
  scene.log().SetEcho([&](const Log::Line& line) {
    EndGameManager& e = scene.endGame();
    const bool gameOver = scene.fade().panelAnim->GetBool("Game Over");
    seen.push_back(line.text + " lose=" + std::to_string(scene.Shown("Try Again Panel")) +
                   " state=" + std::to_string(static_cast<int>(scene.board().currentState)) +
                   " alert=" + std::to_string(scene.Shown("Alert Panel")) +
                   " fade=" + std::to_string(gameOver) + " pair=" + std::to_string(e.pauseOrMove) +
                   std::to_string(e.winOrLose));
  });
  scene.endGame().DecreaseCounterValue();
  // Between the two lines the fade starts and the pair goes from 00 to 12. The state is still 3 at
  // "Saved" and pause after the call, so the pause is set last.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "You Lose! lose=1 state=3 alert=0 fade=0 pair=00",
                      "Saved lose=1 state=3 alert=0 fade=1 pair=12",
                  }));
  EXPECT_EQ(scene.board().currentState, GameState::pause);
  EXPECT_EQ(scene.Text("Counter Text"), "0");
}

TEST(EndGameManager, WinGameTakesItsStepsInOrderAndHidesTheAdvertButton) {
  // Seven moves are left, so the zeroing can be seen: the counter reads 7 at "You Win!" and 0 at
  // "Saved".
  FlowScene scene(MovesLevel(7));
  scene.board().currentState = GameState::move;
  std::vector<std::string> seen;
  scene.log().SetEcho([&](const Log::Line& line) {
    EndGameManager& e = scene.endGame();
    seen.push_back(line.text + " win=" + std::to_string(scene.Shown("You Win Panel")) +
                   " state=" + std::to_string(static_cast<int>(scene.board().currentState)) +
                   " counter=" + std::to_string(e.currentCounterValue) +
                   " ads=" + std::to_string(scene.ads().AdsButton->object().activeSelf()) +
                   " pair=" + std::to_string(e.pauseOrMove) + std::to_string(e.winOrLose));
  });
  scene.endGame().WinGame();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "You Win! win=1 state=2 counter=7 ads=1 pair=00",
                      "Saved win=1 state=2 counter=0 ads=0 pair=11",
                  }));
  EXPECT_EQ(scene.board().currentState, GameState::pause);
  EXPECT_TRUE(scene.fade().panelAnim->GetBool("Game Over"));
  EXPECT_FALSE(scene.fade().panelAnim->GetBool("Out"));
}

TEST(EndGameManager, LosingLeavesTheAdvertButtonForTheBonus) {
  FlowScene scene(MovesLevel(1));
  scene.board().currentState = GameState::move;
  scene.endGame().DecreaseCounterValue();
  EXPECT_TRUE(scene.Shown("AdsButton"));
}

// WinGame takes effect even after a loss, as a last move may run the counter out before its
// matches are scored. The other direction is closed because the ending has paused the board, and a
// paused board is not charged.
TEST(EndGameManager, ALossTurnsIntoAWinButNeverTheReverse) {
  FlowScene scene(MovesLevel(1));
  scene.board().currentState = GameState::move;
  scene.endGame().DecreaseCounterValue();  // the last move is charged first...
  ASSERT_EQ(scene.endGame().winOrLose, 2);
  scene.endGame().WinGame();  // ...then its matches complete the goals
  EXPECT_EQ(scene.endGame().winOrLose, 1);
  EXPECT_TRUE(scene.Shown("You Win Panel"));
  // Nothing counts down after an ending: the board is paused and the counter is 0.
  scene.endGame().DecreaseCounterValue();
  EXPECT_EQ(scene.endGame().winOrLose, 1);
  EXPECT_EQ(scene.endGame().currentCounterValue, 0);
}

// WinGame does not check for an earlier win: a second call logs and saves again, so a caller must
// expect both to repeat.
TEST(EndGameManager, RepeatedWinsKeepThePanelAndRepeatTheLogAndSave) {
  FlowScene scene(MovesLevel(5));
  scene.board().currentState = GameState::move;
  scene.endGame().WinGame();
  scene.endGame().WinGame();
  EXPECT_EQ(scene.log().Count("You Win!"), 2u);
  EXPECT_EQ(scene.log().Count("Saved"), 2u);
  EXPECT_TRUE(scene.Shown("You Win Panel"));
  EXPECT_EQ(scene.board().currentState, GameState::pause);
}

TEST(EndGameManager, WithoutAProgressHolderTheEndingsDoNotSave) {
  FlowLevel level = MovesLevel(1);
  level.progressHolder = false;
  FlowScene scene(level);
  scene.board().currentState = GameState::move;
  scene.endGame().DecreaseCounterValue();
  EXPECT_TRUE(scene.log().Contains("You Lose!"));
  EXPECT_FALSE(scene.log().Contains("Saved"));
}

// Setup reports the bad value once but the level can still be played: the first charge loses at
// once, and the counter ends at 0 instead of -1.
TEST(EndGameManager, ACounterOfZeroIsReportedToTheDesigner) {
  FlowScene scene(MovesLevel(0));
  EXPECT_EQ(scene.log().Count("The level's counter is 0: it needs at least 1 move or second"), 1u);
  scene.board().currentState = GameState::move;
  scene.endGame().DecreaseCounterValue();
  EXPECT_EQ(scene.endGame().winOrLose, 2);
  EXPECT_EQ(scene.endGame().currentCounterValue, 0);
}

// Each count starts a new full second and forgets the overshoot. Were it carried over, 7 frames of
// 0.3 s would make 2.1 s and leave 18, but 19 is expected. The row with 4 frames of 0.25 s lands
// on the second exactly, so reaching zero must count, not just passing it.
TEST(EndGameTimer, CountsWholeSecondsAndDropsTheOvershoot) {
  struct Case {
    FrameTime frame;
    int frames;
    int expected;
  };
  const std::vector<Case> cases = {
      {{1, 4}, 3, 20},   // 0.75 s: the first second is not over
      {{1, 4}, 4, 19},   // 19 after the first second
      {{1, 4}, 8, 18},   // and every 4 frames after it
      {{3, 10}, 3, 20},  // 0.9 s
      {{3, 10}, 4, 19},  // 1.2 s: the 0.2 s past the second are dropped...
      {{3, 10}, 7, 19},  // 2.1 s, but only 1 second counted since then
      {{3, 10}, 8, 18},  // ...so each second takes 4 frames
  };
  for (const Case& c : cases) {
    // A new scene for each case, so that no part of a second is left over from the case before.
    FlowScene scene(TimeLevel(20, c.frame));
    scene.board().currentState = GameState::move;
    scene.rt().Steps(c.frames);
    EXPECT_EQ(scene.endGame().currentCounterValue, c.expected)
        << c.frames << " frames of " << c.frame.numerator << "/" << c.frame.denominator;
  }
}

TEST(EndGameTimer, TimeSpentPausedIsNotCounted) {
  // No state is set here, so the board stays paused for all 40 frames.
  FlowScene scene(TimeLevel(20, {1, 4}));
  // Frozen behind the level intro, then the pause screen: ten seconds in all.
  scene.rt().Steps(40);
  EXPECT_EQ(scene.endGame().currentCounterValue, 20);
  EXPECT_EQ(scene.Text("Counter Text"), "20");
}

TEST(EndGameTimer, TenSecondsOnThePauseScreenLeaveTheCounterAsItWas) {
  FlowScene scene(TimeLevel(30));
  scene.Press("OK");
  while (scene.board().currentState == GameState::pause) scene.rt().Step();
  // Half a second past a count, so the pause falls in the middle of a running second and the one
  // second after the resume crosses a single count.
  scene.Seconds(2.5);
  const int before = scene.endGame().currentCounterValue;
  scene.Press("PauseGame");
  scene.Seconds(10.0);
  EXPECT_EQ(scene.endGame().currentCounterValue, before);
  scene.Press("PauseGame");
  scene.Seconds(1.0);  // whatever is left of the running second, and no more
  EXPECT_EQ(scene.endGame().currentCounterValue, before - 1) << "counting again after resume";
}

TEST(EndGameTimer, RunningOutLosesAndStopsTheClock) {
  FlowScene scene(TimeLevel(2, {1, 4}));
  scene.board().currentState = GameState::move;
  // 8 frames of 0.25 s are the 2 seconds of the level. The 20 frames after them would be 5 more
  // seconds, but the paused board keeps the loss from being logged again.
  scene.rt().Steps(8);
  EXPECT_EQ(scene.endGame().winOrLose, 2);
  EXPECT_EQ(scene.log().Count("You Lose!"), 1u);
  scene.rt().Steps(20);
  EXPECT_EQ(scene.log().Count("You Lose!"), 1u);
}

TEST(EndGameManager, CounterColourFollowsTheBoardState) {
  // A marker value: finding it unchanged shows that win and lose leave the counter's colour alone.
  const Color authored{1, 2, 3, 4};
  struct Case {
    GameState state;
    Color expected;
  };
  const std::vector<Case> cases = {
      {GameState::wait, EndGameManager::kWaitingColor},
      {GameState::pause, EndGameManager::kWaitingColor},
      {GameState::move, EndGameManager::kMovingColor},
      {GameState::win, authored},
      {GameState::lose, authored},
  };
  for (const Case& c : cases) {
    FlowScene scene;
    scene.endGame().counter->color = authored;
    scene.board().currentState = c.state;
    scene.endGame().MakeDifferentColorCounter();
    EXPECT_EQ(scene.endGame().counter->color, c.expected) << static_cast<int>(c.state);
  }
}

// The limits themselves do not warn: 5 moves and 15 seconds stay quiet, 4 and 14 do not.
TEST(AlertPanelController, WarnsBelowFiveMovesOrFifteenSeconds) {
  struct Case {
    GameType type;
    int left;
    bool shown;
  };
  const std::vector<Case> cases = {
      {GameType::Moves, 5, false}, {GameType::Moves, 4, true}, {GameType::Moves, 0, true},
      {GameType::Time, 15, false}, {GameType::Time, 14, true},
  };
  for (const Case& c : cases) {
    FlowLevel level;
    level.gameType = c.type;
    level.counterValue = c.left;
    FlowScene scene(level);
    scene.alert().AlertPanel();
    EXPECT_EQ(scene.Shown("Alert Panel"), c.shown) << c.left;
    const Animator& anim = *scene.alert().alertPanelAnim;
    EXPECT_EQ(anim.GetBool("Out"), c.shown) << c.left;
    // GetBool also gives false for a flag that was never set, so contains tells the two apart: a
    // warning writes "Idle" as false, and without one it is not touched.
    EXPECT_EQ(anim.flags.contains("Idle"), c.shown) << c.left;
    EXPECT_FALSE(anim.GetBool("Idle"));
  }
}

}  // namespace
}  // namespace m3::testing
