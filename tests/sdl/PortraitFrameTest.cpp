// A window wider than tall shows the game in a centred portrait frame; the game sees the frame.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <string>

#include "menus/PauseManager.h"
#include "platform/view/PortraitFrame.h"
#include "screen/CameraScalar.h"
#include "tests/sdl/LevelScreen.h"

namespace m3::testing {
namespace {

// The narrowed width is height * 9 / 16 rounded to the nearest pixel, and x is half of what is
// left, rounded down. 960 x 540 gives 303.75, so 304, and (960 - 304) / 2 = 328. At 541 x 540 the
// 237 spare pixels put x at 118. A square window counts as portrait and stays whole, and 2 x 1
// still gets a frame one pixel wide.
TEST(PortraitFrameTest, OnlyALandscapeWindowIsNarrowedToNineSixteenthsOfItsHeight) {
  struct Case {
    ScreenSize window;
    PortraitFrame frame;
  };
  for (const Case c :
       {Case{{960, 540}, {328, 0, 304, 540}}, Case{{1066, 600}, {364, 0, 338, 600}},
        Case{{2560, 1080}, {976, 0, 608, 1080}}, Case{{541, 540}, {118, 0, 304, 540}},
        Case{{540, 960}, {0, 0, 540, 960}}, Case{{1600, 2560}, {0, 0, 1600, 2560}},
        Case{{2000, 2000}, {0, 0, 2000, 2000}}, Case{{2, 1}, {0, 0, 1, 1}}}) {
    const PortraitFrame f = PortraitFrame::In(c.window);
    const std::string what = std::to_string(c.window.width) + "x" + std::to_string(c.window.height);
    EXPECT_EQ(f.x, c.frame.x) << what;
    EXPECT_EQ(f.y, c.frame.y) << what;
    EXPECT_EQ(f.width, c.frame.width) << what;
    EXPECT_EQ(f.height, c.frame.height) << what;
  }
}

// The background's and the score bar's scalers tell which size they were given: a 2560 x 1080
// window would leave the background as authored and shrink the score bar to 0.9.
TEST(PortraitFrameTest, CamerasAndScalersSeeTheFrameInALandscapeWindowAndTheWindowOtherwise) {
  struct Case {
    Shape window;
    ScreenSize game;
    float background;
    float scoreBar;
  };
  for (const Case c :
       {Case{{960, 540}, {304, 540}, 1.15f, 1.0f}, Case{{1066, 600}, {338, 600}, 1.15f, 1.0f},
        Case{{2560, 1080}, {608, 1080}, 1.15f, 1.0f}, Case{{540, 960}, {540, 960}, 1.15f, 1.0f},
        Case{{1600, 2560}, {1600, 2560}, 1.3f, 1.2f},
        Case{{2000, 2000}, {2000, 2000}, 1.0f, 1.2f}}) {
    LevelScreen level(c.window, 11);
    const std::string what = std::to_string(c.window.width) + "x" + std::to_string(c.window.height);
    const ScreenSize game = level.session.runtime->screen();
    EXPECT_EQ(game.width, c.game.width) << what;
    EXPECT_EQ(game.height, c.game.height) << what;
    const auto* fit = level.session.runtime->Find<CameraScalar>();
    ASSERT_NE(fit, nullptr);
    // The ratio comes from the rounded frame: 304 / 540 is about 0.563, while the whole 960 x 540
    // window would give 1.78.
    EXPECT_FLOAT_EQ(fit->aspectRatio,
                    static_cast<float>(c.game.width) / static_cast<float>(c.game.height))
        << what;
    EXPECT_FLOAT_EQ(level.Named("Background").localScale().x, c.background) << what;
    EXPECT_FLOAT_EQ(level.Named("Score").localScale().x, c.scoreBar) << what;
  }
}

TEST(PortraitFrameTest, ATapInALandscapeWindowCountsFromTheFramesCorner) {
  LevelScreen level({960, 540}, 1);
  level.StartPlaying();
  // Without bars on the left, window and frame coordinates would agree and the tap would prove
  // nothing. Here the frame starts at x = 328, so a tap that ignored that corner would miss the
  // button by as much.
  ASSERT_GT(level.session.backend->frame().x, 0);
  level.TapNamed("PauseButton");
  level.Steps(1);
  EXPECT_TRUE(level.session.runtime->Find<PauseManager>()->paused);
}

}  // namespace
}  // namespace m3::testing

#endif
