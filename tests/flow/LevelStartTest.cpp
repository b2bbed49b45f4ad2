// The level-info panel's OK and the level-start routine.
#include <gtest/gtest.h>

#include "tests/flow/FlowScene.h"

namespace m3::testing {
namespace {

TEST(LevelStart, TheLevelOpensFrozenBehindTheFadeAndTheIntro) {
  FlowScene scene;
  EXPECT_EQ(scene.board().currentState, GameState::pause);
  EXPECT_TRUE(scene.Shown("Fade Panel"));
  EXPECT_TRUE(scene.Shown("Level Info Panel"));
  EXPECT_FALSE(scene.Shown("You Win Panel"));
  EXPECT_FALSE(scene.Shown("Try Again Panel"));
  EXPECT_FALSE(scene.Shown("Alert Panel"));
}

// The clearing pass at 2 s runs the board's end-of-turn cycle, which may hand the board over
// before the routine's own last step at 5 s.
TEST(LevelStart, OkFadesBothPanelsAndHandsTheBoardOverByFiveSecondsLater) {
  FlowScene scene;
  scene.rt().Steps(10);
  scene.ads().checkIsAds = 1;
  scene.Press("OK");
  scene.rt().Step();
  const double pressed = scene.rt().time();
  EXPECT_TRUE(scene.fade().panelAnim->GetBool("Out"));
  EXPECT_TRUE(scene.fade().gameInfoAnim->GetBool("Out"));

  const double frame = scene.rt().frameTime().asDouble();
  scene.Seconds(2.0 - frame);
  EXPECT_EQ(scene.board().currentState, GameState::pause) << "nothing before the clearing pass";
  EXPECT_FALSE(scene.log().Contains("Done Refilling"));
  scene.Seconds(frame);
  scene.Seconds(3.0 - frame);
  EXPECT_TRUE(scene.log().Contains("Done Refilling")) << "the end-of-turn cycle has run";
  EXPECT_EQ(scene.board().currentState, GameState::move) << "released by the cycle";
  EXPECT_EQ(scene.ads().checkIsAds, 1);
  scene.rt().Step();
  EXPECT_DOUBLE_EQ(scene.rt().time() - pressed, 5.0);
  EXPECT_EQ(scene.ads().checkIsAds, 0) << "the last step at exactly 5 s";
  EXPECT_EQ(scene.endGame().counter->color, EndGameManager::kMovingColor);
}

TEST(LevelStart, TheLastStepReleasesABoardStillHeldInPause) {
  FlowScene scene;
  scene.Press("OK");
  scene.rt().Step();
  scene.Seconds(5.0 - scene.rt().frameTime().asDouble());
  scene.board().currentState = GameState::pause;  // as if the cycle had not handed it back
  scene.endGame().counter->color = {1, 2, 3, 4};
  scene.rt().Step();
  EXPECT_EQ(scene.board().currentState, GameState::move);
  // Recoloured while still paused, just before the board is released.
  EXPECT_EQ(scene.endGame().counter->color, EndGameManager::kWaitingColor);
}

TEST(LevelStart, ABoardReleasedEarlierIsLeftAsItIs) {
  FlowScene scene;
  scene.Press("OK");
  scene.Seconds(3.0);
  scene.board().currentState = GameState::wait;  // the player's first move is under way
  scene.Seconds(3.0);
  EXPECT_EQ(scene.board().currentState, GameState::wait);
}

TEST(LevelStart, OkWithoutBothAnimationsDoesNothing) {
  FlowScene scene;
  scene.fade().gameInfoAnim = nullptr;
  scene.Press("OK");
  scene.Seconds(6.0);
  EXPECT_FALSE(scene.fade().panelAnim->GetBool("Out"));
  EXPECT_EQ(scene.board().currentState, GameState::pause);
}

TEST(LevelStart, TheTimerWaitsForTheBoardToBeReleased) {
  FlowLevel level;
  level.gameType = GameType::Time;
  level.counterValue = 30;
  FlowScene scene(level);
  scene.Seconds(3.0);
  scene.Press("OK");
  while (scene.board().currentState == GameState::pause) scene.rt().Step();
  EXPECT_EQ(scene.endGame().currentCounterValue, 30) << "nothing counted before the release";
  scene.Seconds(1.0);
  EXPECT_EQ(scene.endGame().currentCounterValue, 29);
}

}  // namespace
}  // namespace m3::testing
