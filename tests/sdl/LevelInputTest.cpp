// A swipe with the mouse or a finger on the shipped level scene, through the fitted camera.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include "app/window/GameSession.h"
#include "board/Board.h"
#include "board/Dot.h"
#include "menus/PauseManager.h"
#include "platform/view/CameraView.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {
namespace {

TEST(LevelInput, ASwipeOnTheScreenReachesThePieceUnderThePressAndMovesIt) {
  GameOptions options;
  options.screenshot = "offscreen";  // drawn into memory; nothing is written
  options.level = 1;
  options.seed = 3;
  GameSession session;
  std::string error;
  ASSERT_TRUE(OpenGameSession(options, session, error)) << error;
  for (int i = 0; i < 120; ++i) session.backend->Step();
  // The intro covers the board until its OK; the level then starts within five seconds.
  for (const auto& o : session.runtime->objects()) {
    if (auto* b = o->Get<Button>(); b && b->handler == "OK") b->Click();
  }
  for (int i = 0; i < 360; ++i) session.backend->Step();
  Board* board = session.runtime->Find<Board>();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->currentState, GameState::move);
  Dot* piece = board->PieceAt(2, 3);
  ASSERT_NE(piece, nullptr);

  const CameraView view(*MainCamera(*session.runtime), session.runtime->screen());
  const Vec2 pressAt{2.1f, 3.0f};
  const Vec2 releaseAt{3.6f, 3.1f};  // a swipe to the right, ending over the neighbour
  Push(*session.backend, MouseButton(SDL_MOUSEBUTTONDOWN, view.ToPixel(pressAt)));
  Push(*session.backend, MouseButton(SDL_MOUSEBUTTONUP, view.ToPixel(releaseAt)));
  session.backend->Step();

  const float pixel = 1.0f / view.pixelsPerUnit();
  EXPECT_NEAR(piece->firstTouchPosition.x, pressAt.x, pixel);
  EXPECT_NEAR(piece->firstTouchPosition.y, pressAt.y, pixel);
  EXPECT_NEAR(piece->finalTouchPosition.x, releaseAt.x, pixel);
  EXPECT_NEAR(piece->finalTouchPosition.y, releaseAt.y, pixel);
  EXPECT_EQ(board->currentState, GameState::wait);
  EXPECT_EQ(board->currentDot.get(), piece);
  EXPECT_EQ(piece->column, 3);
}

TEST(LevelInput, GoingToTheBackgroundPausesTheLevelButNeverResumesIt) {
  GameOptions options;
  options.screenshot = "offscreen";
  options.level = 2;
  GameSession session;
  std::string error;
  ASSERT_TRUE(OpenGameSession(options, session, error)) << error;
  session.backend->Step();
  PauseManager* pause = session.runtime->Find<PauseManager>();
  ASSERT_NE(pause, nullptr);
  ASSERT_FALSE(pause->paused);

  Push(*session.backend, Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(pause->paused);
  Push(*session.backend, Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(pause->paused);  // the player resumes with the pause button

  // Paused by the player before leaving: leaving again must not toggle it off.
  Push(*session.backend, Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(pause->paused);
}

}  // namespace
}  // namespace m3::testing

#endif
