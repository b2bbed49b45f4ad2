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

TEST(LevelStart, OkFadesBothPanelsAndHandsTheBoardOverFiveSecondsLater) {
  FlowScene scene;
  scene.ads().checkIsAds = 1;
  scene.endGame().counter->color = {1, 2, 3, 4};
  scene.rt().Steps(10);
  scene.Press("OK");
  scene.rt().Step();
  const double pressed = scene.rt().time();
  EXPECT_TRUE(scene.fade().panelAnim->GetBool("Out"));
  EXPECT_TRUE(scene.fade().gameInfoAnim->GetBool("Out"));

  scene.Seconds(2.0);  // the clearing pass is asked for here
  EXPECT_EQ(scene.board().destroyMatchesCalls, 1);
  scene.Seconds(3.0 - scene.rt().frameTime().asDouble());
  EXPECT_EQ(scene.board().currentState, GameState::pause) << "one frame before the 5 s";
  EXPECT_EQ(scene.ads().checkIsAds, 1);
  scene.rt().Step();
  EXPECT_DOUBLE_EQ(scene.rt().time() - pressed, 5.0);
  EXPECT_EQ(scene.board().currentState, GameState::move);
  EXPECT_EQ(scene.ads().checkIsAds, 0);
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
  scene.Seconds(5.0);
  EXPECT_EQ(scene.endGame().currentCounterValue, 30);
  scene.Seconds(1.0);
  EXPECT_EQ(scene.endGame().currentCounterValue, 29);
}

}  // namespace
}  // namespace m3::testing
