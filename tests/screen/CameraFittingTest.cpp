// The level camera frames the board on any phone; the 16:9 letterbox for landscape cameras.
#include <gtest/gtest.h>

#include "app/scenes/LevelScene.h"
#include "board/Board.h"
#include "platform/Widgets.h"
#include "platform/headless/HeadlessRuntime.h"
#include "screen/CameraScalar.h"
#include "screen/ControllingCameraAspectScript.h"

namespace m3 {
namespace {

// The shipped level scene with a board of the given size (the board's own size: no world).
std::unique_ptr<Runtime> LevelOnScreen(int width, int height, ScreenSize screen) {
  auto runtime = MakeHeadlessRuntime();
  // The screen is set before the scene starts because the tests read the camera right after the
  // start, without stepping a frame.
  runtime->SetScreen(screen);
  LevelSceneConfig config;
  config.authored.width = width;
  config.authored.height = height;
  RegisterLevelScene(*runtime, config);
  runtime->StartFirstScene(kLevelSceneName);
  return runtime;
}

// The runtime owns the returned component, so the reference is good only while the runtime and its
// scene live.
CameraScalar& ScalarOf(Runtime& runtime) {
  Object* camera = runtime.FindByName("Main Camera");
  EXPECT_NE(camera, nullptr);
  auto* scalar = camera->Get<CameraScalar>();
  EXPECT_NE(scalar, nullptr);
  return *scalar;
}

// Cells sit at 0 to 8, so the centre is 8 / 2 = 4, and 1080 / 1920 gives the ratio 0.5625. Padding
// and offsets are read from the scene itself, so retuning them does not break this test.
TEST(CameraScalarTest, NineByNineOnAPhoneIsCentredAndFitsItsWidth) {
  auto runtime = LevelOnScreen(9, 9, {1080, 1920});
  CameraScalar& scalar = ScalarOf(*runtime);
  const Object& camera = scalar.object();
  EXPECT_FLOAT_EQ(camera.position().x, 4.0f);
  EXPECT_FLOAT_EQ(camera.position().y, 4.0f + scalar.yOffset);
  EXPECT_FLOAT_EQ(scalar.aspectRatio, 0.5625f);
  EXPECT_FLOAT_EQ(camera.Get<Camera>()->orthographicSize, (scalar.padding + 4.0f) / 0.5625f);
  EXPECT_FLOAT_EQ(camera.Get<Camera>()->depth, scalar.cameraOffset);
}

// The first five fields are the input; position and halfHeight are the camera values expected from
// them.
struct BoardCase {
  int width;
  int height;
  float padding;
  float yOffset;
  ScreenSize screen;
  Vec2 position;
  float halfHeight;
};

class Fitting : public ::testing::TestWithParam<BoardCase> {};

// The halves are whole numbers: 9 rows count as 4, 7 columns as 3.
TEST_P(Fitting, PositionAndHalfHeight) {
  const BoardCase c = GetParam();
  auto runtime = LevelOnScreen(c.width, c.height, c.screen);
  CameraScalar& scalar = ScalarOf(*runtime);
  // The scene start has already framed the board with the authored tuning, so the case's values
  // take effect only through the explicit call below.
  scalar.padding = c.padding;
  scalar.yOffset = c.yOffset;
  // The arguments are the last column and row, not the counts: 9 columns pass 8, which puts the
  // centre at 4.
  scalar.RepositionCamera(static_cast<float>(c.width - 1), static_cast<float>(c.height - 1));
  EXPECT_FLOAT_EQ(scalar.object().position().x, c.position.x);
  EXPECT_FLOAT_EQ(scalar.object().position().y, c.position.y);
  EXPECT_FLOAT_EQ(scalar.object().Get<Camera>()->orthographicSize, c.halfHeight);
}

// The 8 x 6 board is centred at 7 / 2 = 3.5 and 5 / 2 + 1 = 3.5, and its half height is (2 + 4) /
// 0.5625; yOffset moves the camera but does not enlarge the view. The 6 x 11 board is tall, so it
// gets 0.5 + 5 + 2 x (-1) = 3.5. The three 7 x 9 cases differ in screen alone and must agree.
INSTANTIATE_TEST_SUITE_P(
    Boards, Fitting,
    ::testing::Values(
        // square and wide boards fit their width to the screen
        BoardCase{9, 9, 1.0f, 0.5f, {1080, 1920}, {4.0f, 4.5f}, 5.0f / 0.5625f},
        BoardCase{9, 9, 0.0f, 0.0f, {1080, 2400}, {4.0f, 4.0f}, 4.0f / 0.45f},
        BoardCase{8, 6, 2.0f, 1.0f, {1080, 1920}, {3.5f, 3.5f}, 6.0f / 0.5625f},
        BoardCase{9, 7, 1.0f, 0.0f, {1440, 1920}, {4.0f, 3.0f}, 5.0f / 0.75f},
        // a tall board: padding + height / 2 + 2 x yOffset, whatever the screen
        BoardCase{7, 9, 1.0f, 0.5f, {1080, 1920}, {3.0f, 4.5f}, 6.0f},
        BoardCase{7, 9, 1.0f, 0.5f, {1080, 2400}, {3.0f, 4.5f}, 6.0f},
        BoardCase{7, 9, 1.0f, 0.5f, {2560, 1080}, {3.0f, 4.5f}, 6.0f},
        BoardCase{6, 11, 0.5f, -1.0f, {720, 1280}, {2.5f, 4.0f}, 3.5f}));

TEST(CameraScalarTest, ASceneWithoutABoardLeavesTheCameraAlone) {
  auto runtime = MakeHeadlessRuntime();
  runtime->RegisterScene("Empty", [](Runtime& rt) {
    Object& camera = rt.CreateEmpty("Main Camera", {1.0f, 2.0f});
    camera.Add<Camera>().orthographicSize = 3.0f;
    camera.Add<CameraScalar>();
  });
  runtime->StartFirstScene("Empty");
  // One frame is played as well, so that neither the start nor an update may move the camera.
  runtime->Step();
  Object* camera = runtime->FindByName("Main Camera");
  EXPECT_EQ(camera->position(), (Vec2{1.0f, 2.0f}));
  EXPECT_FLOAT_EQ(camera->Get<Camera>()->orthographicSize, 3.0f);
  EXPECT_FALSE(camera->Get<CameraScalar>()->board);
}

// The viewport is given in fractions of the screen, with 1 as the full width or height.
struct AspectCase {
  ScreenSize screen;
  Camera::Rect viewport;
};

class Letterbox : public ::testing::TestWithParam<AspectCase> {};

TEST_P(Letterbox, KeepsSixteenByNine) {
  const AspectCase c = GetParam();
  auto runtime = MakeHeadlessRuntime();
  runtime->SetScreen(c.screen);
  runtime->RegisterScene("Landscape", [](Runtime& rt) {
    Object& camera = rt.CreateEmpty("Camera");
    camera.Add<Camera>();
    camera.Add<ControllingCameraAspectScript>();
  });
  runtime->StartFirstScene("Landscape");
  // The viewport is read without a step in between, so the script must have set it by the time the
  // scene has started.
  const Camera::Rect v = runtime->FindByName("Camera")->Get<Camera>()->viewport;
  EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
  EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
  EXPECT_NEAR(v.width, c.viewport.width, 1e-4f);
  EXPECT_NEAR(v.height, c.viewport.height, 1e-4f);
}

// On 1080 x 2400 a 16:9 picture is 1080 x 9 / 16 = 607.5 high, or 0.253125 of the screen, and half
// of the rest, 0.3734375, lies below it. On 2560 x 1080 the picture is 1920 wide, or 0.75, with
// 0.125 on either side. 1920 x 1080 is already 16:9 and stays full.
INSTANTIATE_TEST_SUITE_P(
    Screens, Letterbox,
    ::testing::Values(AspectCase{{1080, 2400}, {0.0f, 0.3734375f, 1.0f, 0.253125f}},
                      AspectCase{{2560, 1080}, {0.125f, 0.0f, 0.75f, 1.0f}},
                      AspectCase{{1920, 1080}, {0.0f, 0.0f, 1.0f, 1.0f}},
                      AspectCase{{1080, 1920}, {0.0f, 0.341796875f, 1.0f, 0.31640625f}}));

TEST(LetterboxTest, TheShippedLevelCameraHasNone) {
  // This tall screen is the one that shrinks the viewport to about a quarter in the cases above,
  // so a full height here shows that no letterbox is applied.
  auto runtime = LevelOnScreen(9, 9, {1080, 2400});
  EXPECT_EQ(runtime->FindAll<ControllingCameraAspectScript>().size(), 0u);
  const Camera::Rect v = runtime->FindByName("Main Camera")->Get<Camera>()->viewport;
  EXPECT_FLOAT_EQ(v.height, 1.0f);
}

}  // namespace
}  // namespace m3
