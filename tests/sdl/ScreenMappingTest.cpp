// Where things land on the screen: the camera's mapping, the interface canvas and the clock.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include "platform/headless/HeadlessRuntime.h"
#include "platform/view/CameraView.h"
#include "platform/view/FixedTimestep.h"
#include "platform/view/UiLayout.h"

namespace m3 {
namespace {

TEST(CameraViewTest, MapsWorldToViewportPixelsAndBack) {
  auto runtime = MakeHeadlessRuntime();
  Object& o = runtime->CreateEmpty("Main Camera", {4.0f, 5.0f});
  auto& camera = o.Add<Camera>();
  // This is half the height the camera shows, so 16 world units fill the viewport's 1000 pixels,
  // at 62.5 pixels a unit.
  camera.orthographicSize = 8.0f;
  // A letterboxed viewport: the middle half of a 1000 x 2000 screen's height.
  camera.viewport = {0.0f, 0.25f, 1.0f, 0.5f};
  const CameraView view(camera, {1000, 2000});

  EXPECT_FLOAT_EQ(view.viewport().y, 500.0f);
  EXPECT_FLOAT_EQ(view.viewport().height, 1000.0f);
  EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 1000.0f / 16.0f);
  // The camera's own position lands in the middle of the viewport: x = 1000 / 2 and y = 500 + 1000
  // / 2.
  const Vec2 centre = view.ToPixel({4.0f, 5.0f});
  EXPECT_FLOAT_EQ(centre.x, 500.0f);
  EXPECT_FLOAT_EQ(centre.y, 1000.0f);
  // World y grows upwards, screen y downwards.
  const Vec2 above = view.ToPixel({5.0f, 7.0f});
  // One unit right and two up from the camera are 62.5 and 125 pixels, the second taken away
  // because screen y runs down.
  EXPECT_FLOAT_EQ(above.x, 500.0f + 62.5f);
  EXPECT_FLOAT_EQ(above.y, 1000.0f - 125.0f);
  // Going back from the pixel just computed shows that the two directions undo each other,
  // viewport offset and y flip included.
  const Vec2 back = view.ToWorld(above);
  EXPECT_FLOAT_EQ(back.x, 5.0f);
  EXPECT_FLOAT_EQ(back.y, 7.0f);
}

TEST(CameraViewTest, InputGoesThroughTheShownMainCamera) {
  auto runtime = MakeHeadlessRuntime();
  // The overlay camera is made first, so taking whichever camera comes first would fail the check
  // below.
  runtime->CreateEmpty("Overlay Camera").Add<Camera>();
  Object& main = runtime->CreateEmpty("Main Camera");
  auto& mainCamera = main.Add<Camera>();
  EXPECT_EQ(MainCamera(*runtime), &mainCamera);
  // With the main camera's object inactive the lookup falls back to the other camera, so the
  // result is neither the hidden camera nor null.
  main.SetActive(false);
  EXPECT_NE(MainCamera(*runtime), &mainCamera);
  EXPECT_NE(MainCamera(*runtime), nullptr);
}

// The expected scale is the smaller of width / 1080 and height / 1920. For 1440 x 1920 that is
// min(1.33, 1) = 1, and for 720 x 960 it is min(0.67, 0.5) = 0.5.
struct CanvasCase {
  int width;
  int height;
  float scale;
};

class CanvasFit : public ::testing::TestWithParam<CanvasCase> {};

// An element anchored to the top-right corner stays in that corner on every phone shape; the
// canvas keeps 1080 x 1920 inside the screen and grows along the longer side.
TEST_P(CanvasFit, CornerAnchoredElementsKeepToTheirCorner) {
  const CanvasCase c = GetParam();
  auto runtime = MakeHeadlessRuntime();
  Object& o = runtime->CreateEmpty("pause");
  auto& rect = o.Add<UiRect>();
  rect.anchor = {1.0f, 1.0f};
  // The offset runs from the anchor to the rect's centre, so half the size inwards makes the edges
  // touch the corner. At 540 x 960 the centre is 50 pixels in from both sides and the rect is 100
  // pixels wide, which puts its right edge at 540 and its top at 0.
  rect.offset = {-100.0f, -100.0f};
  rect.size = {200.0f, 200.0f};
  // Poses that were never advanced leave the elements at rest, so only the layout itself is
  // measured.
  const PanelPoses poses;
  const UiLayout layout(*runtime, {c.width, c.height}, poses);

  EXPECT_FLOAT_EQ(layout.canvasScale(), c.scale);
  const auto* e = layout.Find(o);
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->rect.x + e->rect.width, static_cast<float>(c.width), 0.01f);
  EXPECT_NEAR(e->rect.y, 0.0f, 0.01f);
  EXPECT_NEAR(e->rect.width, 200.0f * c.scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, CanvasFit,
                         ::testing::Values(CanvasCase{1080, 1920, 1.0f},  // 9:16
                                           CanvasCase{540, 960, 0.5f},
                                           CanvasCase{1080, 2520, 1.0f},  // 9:21
                                           CanvasCase{1440, 1920, 1.0f},  // 3:4
                                           CanvasCase{720, 960, 0.5f}));

// At 1080 x 1920 the canvas scale is 1, so the numbers here are pixels. Offsets count upwards from
// the bottom left, while the rects that come out count down from the top.
TEST(UiLayoutTest, ChildrenSitInTheirParentAndTakeItsScaleAndFade) {
  auto runtime = MakeHeadlessRuntime();
  Object& panel = runtime->CreateEmpty("panel");
  auto& panelRect = panel.Add<UiRect>();
  panelRect.anchor = {0.0f, 0.0f};
  panelRect.offset = {300.0f, 400.0f};
  panelRect.size = {600.0f, 800.0f};
  panelRect.scale = 0.5f;
  Object& child = runtime->CreateEmpty("child", {}, &panel);
  auto& childRect = child.Add<UiRect>();
  childRect.anchor = {1.0f, 1.0f};
  childRect.size = {100.0f, 100.0f};
  Object& hidden = runtime->CreateEmpty("hidden", {}, &panel);
  hidden.Add<UiRect>();
  hidden.SetActive(false);

  const PanelPoses poses;
  const UiLayout layout(*runtime, {1080, 1920}, poses);
  // The panel shrinks about its centre (300, 400): 300 x 400, top-right corner at (450, 600).
  const auto* c = layout.Find(child);
  ASSERT_NE(c, nullptr);
  // The child has no scale of its own: 100 * 0.5 from the panel gives 50. It is centred on the
  // panel's corner, hence the 25 taken off on both axes, and y is 1920 - 600 - 25 = 1295.
  EXPECT_FLOAT_EQ(c->rect.width, 50.0f);
  EXPECT_FLOAT_EQ(c->rect.x, 450.0f - 25.0f);
  EXPECT_FLOAT_EQ(c->rect.y, 1920.0f - 600.0f - 25.0f);
  // An inactive object gets no element at all, which leaves just the panel and its child in the
  // list.
  EXPECT_EQ(layout.Find(hidden), nullptr);
  EXPECT_EQ(layout.elements().size(), 2u);
}

TEST(PanelPosesTest, OutFadesAPanelAwayOverItsTimeAndATriggerPulsesIt) {
  auto runtime = MakeHeadlessRuntime();
  Object& panel = runtime->CreateEmpty("info");
  auto& animator = panel.Add<Animator>();
  auto& motion = panel.Add<PanelMotion>();
  // While "Out" is set the panel heads for alpha 0 and an offset of 1000 upwards, and takes half a
  // second to get there.
  motion.rules = {{"Out", {0.0f, {0.0f, 1000.0f}}}};
  motion.seconds = 0.5f;
  PanelPoses poses;
  // This first call must come before the flag is set. A panel first seen with "Out" already set
  // starts at its end pose, and there would be no fade to measure.
  poses.Advance(*runtime, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(poses.Of(panel).alpha, 1.0f);

  animator.SetBool("Out", true);
  poses.Advance(*runtime, 0.25f);
  const auto halfway = poses.Of(panel);
  // Only bounds are checked halfway, so the shape of the easing may change without breaking the
  // test.
  EXPECT_GT(halfway.alpha, 0.0f);
  EXPECT_LT(halfway.alpha, 1.0f);
  EXPECT_GT(halfway.offset.y, 0.0f);
  poses.Advance(*runtime, 0.25f);
  EXPECT_FLOAT_EQ(poses.Of(panel).alpha, 0.0f);
  EXPECT_FLOAT_EQ(poses.Of(panel).offset.y, 1000.0f);

  // The trigger is used up by the next Advance, so it pulses once. The scale is above 1 after 0.1
  // s and back at 1 by 0.6 s, even though the panel is still faded out.
  animator.SetTrigger("Score Change Scale");
  poses.Advance(*runtime, 0.1f);
  EXPECT_GT(poses.Of(panel).scale, 1.0f);
  EXPECT_TRUE(animator.triggers.empty());
  poses.Advance(*runtime, 0.5f);
  EXPECT_FLOAT_EQ(poses.Of(panel).scale, 1.0f);
}

TEST(PanelPosesTest, APanelWithoutAuthoredMotionFadesOnOut) {
  auto runtime = MakeHeadlessRuntime();
  Object& panel = runtime->CreateEmpty("fade");
  auto& animator = panel.Add<Animator>();
  animator.SetBool("Out", true);
  PanelPoses poses;
  poses.Advance(*runtime, 1.0f / 60.0f);
  // Already out when first seen: no animation at the scene's start.
  EXPECT_FLOAT_EQ(poses.Of(panel).alpha, 0.0f);
  // Once "Out" is cleared the panel comes back, with "Game Over" set and no rules of its own.
  // Thirty steps of 1/60 s allow it half a second.
  animator.SetBool("Out", false);
  animator.SetBool("Game Over", true);
  for (int i = 0; i < 30; ++i) poses.Advance(*runtime, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(poses.Of(panel).alpha, 1.0f);
}

// The fade panel's flags once a lost level is reopened: "Game Over" stays set beside "Out".
TEST(PanelPosesTest, ADimOnItsWayOutStopsTakingTouchesWhileItStillShows) {
  auto runtime = MakeHeadlessRuntime();
  Object& dim = runtime->CreateEmpty("dim");
  auto& rect = dim.Add<UiRect>();
  rect.stretch = true;
  rect.blocksTouches = true;
  auto& animator = dim.Add<Animator>();
  // Both flags are set later on, and "Out" then decides the target: the dim ends at alpha 0 and
  // not at 0.6.
  dim.Add<PanelMotion>().rules = {{"Game Over", {0.6f, {}}}, {"Out", {0.0f, {}}}};
  animator.SetBool("Game Over", true);
  PanelPoses poses;
  poses.Advance(*runtime, 1.0f / 60.0f);
  const Vec2 middle{540, 960};
  EXPECT_TRUE(UiLayout(*runtime, {1080, 1920}, poses).Blocked(middle));

  // One step after "Out" the alpha has barely left 0.6, yet touches already pass. Blocking
  // therefore follows where the panel is heading, not how much of it still shows.
  animator.SetBool("Out", true);
  poses.Advance(*runtime, 1.0f / 60.0f);
  const UiLayout leaving(*runtime, {1080, 1920}, poses);
  EXPECT_GT(leaving.Find(dim)->alpha, 0.5f);
  EXPECT_FALSE(leaving.Blocked(middle));
  for (int i = 0; i < 30; ++i) poses.Advance(*runtime, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(poses.Of(dim).alpha, 0.0f);
}

// The first frame means the first Advance of these PanelPoses, not the first frame of a panel's
// life. What is visible then is taken as standing, and what appears afterwards fades in.
TEST(PanelPosesTest, APanelThatFadesInDoesSoEachTimeItIsShownButNotOnTheFirstFrame) {
  auto runtime = MakeHeadlessRuntime();
  Object& standing = runtime->CreateEmpty("shown from the start");
  standing.Add<PanelMotion>().fadesIn = true;
  Object& later = runtime->CreateEmpty("shown later");
  later.Add<PanelMotion>().fadesIn = true;
  later.SetActive(false);
  PanelPoses poses;
  const float step = 1.0f / 60.0f;
  poses.Advance(*runtime, step);
  EXPECT_FLOAT_EQ(poses.Of(standing).alpha, 1.0f);  // a picture's first frame shows it whole

  for (int shown = 0; shown < 2; ++shown) {
    later.SetActive(true);
    // Six steps are 0.1 s, early enough to catch the fade below half. The thirty after them bring
    // the total to 0.6 s, by which time it has to be complete.
    for (int i = 0; i < 6; ++i) poses.Advance(*runtime, step);
    EXPECT_GT(poses.Of(later).alpha, 0.0f) << shown;
    EXPECT_LT(poses.Of(later).alpha, 0.5f) << shown;
    for (int i = 0; i < 30; ++i) poses.Advance(*runtime, step);
    EXPECT_FLOAT_EQ(poses.Of(later).alpha, 1.0f) << shown;
    // The Advance after hiding lets the poses see the panel gone. Without it the second round
    // would show no change from visible to visible, and nothing would start the fade again.
    later.SetActive(false);
    poses.Advance(*runtime, step);
  }
  // An object created after the first Advance counts as newly shown, so it starts near alpha 0
  // without ever having been hidden.
  Object& made = runtime->CreateEmpty("made later");
  made.Add<PanelMotion>().fadesIn = true;
  poses.Advance(*runtime, step);
  EXPECT_LT(poses.Of(made).alpha, 0.1f);
}

TEST(FixedTimestepTest, RunsTheStepsTheWallTimeHasEarned) {
  const double step = 1.0 / 60.0;
  struct Case {
    const char* display;
    double refresh;
    int frames;
    int steps;
  };
  // One second of wall time is 60 steps on every display.
  for (const Case c : {Case{"60 Hz", 1.0 / 60.0, 60, 60}, Case{"120 Hz", 1.0 / 120.0, 120, 60},
                       Case{"90 Hz", 1.0 / 90.0, 90, 60}, Case{"30 Hz", 1.0 / 30.0, 30, 60}}) {
    // Time left over from one frame has to carry into the next. At 120 Hz a frame earns half a
    // step, at 90 Hz two thirds, and at 30 Hz two whole steps.
    FixedTimestep clock(step);
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += clock.Advance(c.refresh);
    // Adding up fractions such as 1/120 in floating point can leave the last step a hair short, so
    // one step either way is accepted.
    EXPECT_NEAR(steps, c.steps, 1) << c.display;
  }
}

TEST(FixedTimestepTest, ALongStallRunsAFewStepsAndDropsTheRest) {
  // The second argument caps the steps of a single Advance. Five seconds would earn 300, of which
  // 8 run. The next ordinary frame then returns 1, which shows that the other 292 were not kept
  // for later.
  FixedTimestep clock(1.0 / 60.0, 8);
  EXPECT_EQ(clock.Advance(5.0), 8);
  EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
  EXPECT_EQ(clock.Advance(-1.0), 0);  // a clock that went backwards adds nothing
}

}  // namespace
}  // namespace m3

#endif
