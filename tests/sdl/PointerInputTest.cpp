// Fingers and the mouse reach the pieces and buttons through the one pointer layer.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include "platform/view/CameraView.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {
namespace {

// Puts a grid of touch-recording pieces behind an offscreen window. Tests push SDL events to the
// backend and then step the runtime, after which the pieces hold the presses and releases they
// were given.
class PointerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = MakeOffscreenRig(540, 960);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // backend.
    ASSERT_TRUE(rig.backend);
    RegisterGridScene(*rig.runtime, 7, 9, 8.0f);
    rig.runtime->StartFirstScene("Grid");
  }

  Vec2 PixelOf(Vec2 world) const {
    return CameraView(*MainCamera(*rig.runtime), rig.runtime->screen()).ToPixel(world);
  }
  float CellPixels() const {
    return CameraView(*MainCamera(*rig.runtime), rig.runtime->screen()).pixelsPerUnit();
  }
  TouchRecorder& Piece(int c, int r) const {
    return *rig.runtime->FindByName("cell " + std::to_string(c) + "," + std::to_string(r))
                ->Get<TouchRecorder>();
  }
  // Counts pieces with a press or a release, each once however many it has. A result of 1 beside a
  // check on one piece therefore shows that no other piece was reached.
  int TouchedPieces() const {
    int touched = 0;
    for (auto* piece : rig.runtime->FindAll<TouchRecorder>()) {
      touched += piece->downs.empty() && piece->ups.empty() ? 0 : 1;
    }
    return touched;
  }
  // SDL gives finger positions as shares of the window, from 0 to 1. Pixel (270, 240) on the
  // 540x960 screen becomes (0.5, 0.25).
  Vec2 Normalised(Vec2 pixel) const {
    const ScreenSize s = rig.runtime->screen();
    return {pixel.x / static_cast<float>(s.width), pixel.y / static_cast<float>(s.height)};
  }

  OffscreenRig rig;
};

struct Gesture {
  const char* name;
  bool finger;
};

// The fixture is already a gtest Test, so only the parameter interface is added. The plain tests
// below can then share the same fixture.
class PointerGesture : public PointerInput, public ::testing::WithParamInterface<Gesture> {};

TEST_P(PointerGesture, PressReachesThePieceUnderItAndItsReleaseGoesToThatPiece) {
  // Off the centre of its cell on purpose: the piece must be told where the pointer was, not where
  // the piece itself stands.
  const Vec2 pressAt{2.1f, 3.2f};
  const Vec2 releaseAt{3.6f, 3.1f};  // over the neighbour: the release still belongs to (2, 3)
  if (GetParam().finger) {
    Push(*rig.backend, Finger(SDL_FINGERDOWN, Normalised(PixelOf(pressAt))));
    Push(*rig.backend, Finger(SDL_FINGERUP, Normalised(PixelOf(releaseAt))));
  } else {
    Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, PixelOf(pressAt)));
    Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, PixelOf(releaseAt)));
  }
  // Press and release are both waiting before this one frame, so a tap quicker than a frame must
  // still deliver both.
  rig.runtime->Step();

  const TouchRecorder& piece = Piece(2, 3);
  ASSERT_EQ(piece.downs.size(), 1u);
  ASSERT_EQ(piece.ups.size(), 1u);
  // The tolerance is one screen pixel in world units; at 60 pixels to a unit it would be about
  // 0.017.
  const float pixel = 1.0f / CellPixels();  // mouse positions come in whole pixels
  EXPECT_NEAR(piece.downs[0].x, pressAt.x, pixel);
  EXPECT_NEAR(piece.downs[0].y, pressAt.y, pixel);
  EXPECT_NEAR(piece.ups[0].x, releaseAt.x, pixel);
  EXPECT_NEAR(piece.ups[0].y, releaseAt.y, pixel);
  EXPECT_EQ(TouchedPieces(), 1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, PointerGesture,
                         ::testing::Values(Gesture{"Mouse", false}, Gesture{"Finger", true}),
                         [](const auto& gesture) { return std::string(gesture.param.name); });

TEST_F(PointerInput, MouseEventsMadeUpFromATouchAreDropped) {
  const Vec2 a = PixelOf({4.0f, 4.0f});
  const Vec2 b = PixelOf({4.0f, 6.0f});
  Push(*rig.backend, Finger(SDL_FINGERDOWN, Normalised(a)));
  Push(*rig.backend, Finger(SDL_FINGERUP, Normalised(b)));
  // SDL's copies of that touch as mouse clicks would press a second time.
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, a, SDL_TOUCH_MOUSEID));
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, b, SDL_TOUCH_MOUSEID));
  rig.runtime->Step();

  EXPECT_EQ(Piece(4, 4).downs.size(), 1u);
  EXPECT_EQ(Piece(4, 4).ups.size(), 1u);
  EXPECT_EQ(TouchedPieces(), 1);
}

TEST_F(PointerInput, ASecondFingerDoesNotStartAnotherPress) {
  Push(*rig.backend, Finger(SDL_FINGERDOWN, Normalised(PixelOf({1.0f, 1.0f})), 1));
  // The second finger goes down and up while the first is still held. A press taken from it would
  // show on the piece at (5, 5) and make the touched count 2.
  Push(*rig.backend, Finger(SDL_FINGERDOWN, Normalised(PixelOf({5.0f, 5.0f})), 2));
  Push(*rig.backend, Finger(SDL_FINGERUP, Normalised(PixelOf({5.0f, 5.0f})), 2));
  Push(*rig.backend, Finger(SDL_FINGERUP, Normalised(PixelOf({1.0f, 2.0f})), 1));
  rig.runtime->Step();

  EXPECT_EQ(Piece(1, 1).downs.size(), 1u);
  EXPECT_EQ(Piece(1, 1).ups.size(), 1u);
  EXPECT_EQ(TouchedPieces(), 1);
}

// A button in the top half of the screen, over the board.
Button& AddButton(Runtime& runtime) {
  Object& o = runtime.CreateEmpty("OK button");
  auto& rect = o.Add<UiRect>();
  // The anchor counts from the bottom: 0.75 of 960 is 720 up, or row 240 from the top. At this
  // screen's half scale the button is 200 by 100 pixels, covering x 170 to 370 and y 190 to 290.
  rect.anchor = {0.5f, 0.75f};
  rect.size = {400.0f, 200.0f};
  o.Add<Image>();
  return o.Add<Button>();
}

TEST_F(PointerInput, TapOnAButtonClicksItOnceAndNeverPressesTheBoardUnderIt) {
  Button& button = AddButton(*rig.runtime);
  int clicks = 0;
  button.onClick = [&clicks] { ++clicks; };
  const Vec2 centre{270.0f, 240.0f};  // 3/4 up a 960-pixel screen

  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, centre));
  // The release at (300, 250) has drifted but is still inside the button, so it counts as a tap.
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, centre + Vec2{30.0f, 10.0f}));
  rig.runtime->Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(TouchedPieces(), 0);

  // Lifted away from the button: no tap.
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, centre));
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, {10.0f, 900.0f}));
  rig.runtime->Step();
  EXPECT_EQ(clicks, 1);

  // A disabled button still covers the board, but does nothing.
  button.interactable = false;
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, centre));
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, centre));
  rig.runtime->Step();
  EXPECT_EQ(clicks, 1);
  // The pieces' records are not cleared between the three gestures, so this zero covers the one
  // lifted over the board as well.
  EXPECT_EQ(TouchedPieces(), 0);
}

TEST_F(PointerInput, AHiddenButtonLetsTheTouchThroughToTheBoard) {
  Button& button = AddButton(*rig.runtime);
  int clicks = 0;
  button.onClick = [&clicks] { ++clicks; };
  const Vec2 centre{270.0f, 240.0f};

  // The tap is at the same pixel as in the test above. Only the hidden button differs, so the
  // piece behind it should now get the press.
  button.object().SetActive(false);
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, centre));
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, centre));
  rig.runtime->Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(TouchedPieces(), 1);
}

TEST_F(PointerInput, DraggingASliderSetsItsValueAlongItsWidth) {
  Object& o = rig.runtime->CreateEmpty("volume");
  auto& rect = o.Add<UiRect>();
  rect.anchor = {0.5f, 0.5f};
  rect.size = {800.0f, 100.0f};  // 400 pixels wide on a 540-pixel screen, from x 70
  auto& slider = o.Add<Slider>();
  float reported = -1.0f;
  slider.onValueChanged = [&reported](float v) { reported = v; };

  // The press alone sets the value, before any movement: (170 - 70) / 400 is 0.25.
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONDOWN, {170.0f, 480.0f}));
  rig.runtime->Step();
  EXPECT_NEAR(slider.value, 0.25f, 1e-3f);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  // Unclamped, this would be (1000 - 70) / 400, about 2.3.
  move.motion.x = 1000;  // past the end: held at the maximum
  move.motion.y = 480;
  Push(*rig.backend, move);
  Push(*rig.backend, MouseButton(SDL_MOUSEBUTTONUP, {1000.0f, 480.0f}));
  rig.runtime->Step();
  EXPECT_FLOAT_EQ(slider.value, 1.0f);
  EXPECT_FLOAT_EQ(reported, 1.0f);
  EXPECT_EQ(TouchedPieces(), 0);
}

TEST_F(PointerInput, KeysArriveByTheirLowerCaseNamesOncePerPress) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_k;
  Push(*rig.backend, key);
  key.key.repeat = 1;  // held down: no second press
  Push(*rig.backend, key);
  rig.runtime->Step();
  EXPECT_TRUE(rig.runtime->KeyPressed("k"));
  // A press is seen for a single step, so it is gone after the next one though no key-up event was
  // sent.
  rig.runtime->Step();
  EXPECT_FALSE(rig.runtime->KeyPressed("k"));

  key.key.repeat = 0;
  // Android's back button comes as this key, and the game is to see it under the same name as
  // Escape.
  key.key.keysym.sym = SDLK_AC_BACK;
  Push(*rig.backend, key);
  rig.runtime->Step();
  EXPECT_TRUE(rig.runtime->KeyPressed("escape"));
}

struct PauseWatcher : Component {
  // Keeps the calls in order, so one comparison checks how many there were as well as which way
  // each went.
  std::vector<bool> pauses;
  int quits = 0;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
};

TEST_F(PointerInput, GoingToTheBackgroundPausesOnceAndComingBackResumesOnce) {
  auto& watcher = rig.runtime->CreateEmpty("watcher").Add<PauseWatcher>();
  // Leaving the app can raise several of these events for one departure. The game should hear of
  // the first only, and hears of it while the event is handled, with no runtime step needed.
  Push(*rig.backend, Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(*rig.backend, Window(SDL_WINDOWEVENT_MINIMIZED));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  Push(*rig.backend, background);
  EXPECT_EQ(watcher.pauses, (std::vector<bool>{true}));

  // Coming back is doubled in the same way: being restored and regaining focus should give one
  // resume between them.
  Push(*rig.backend, Window(SDL_WINDOWEVENT_RESTORED));
  Push(*rig.backend, Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(watcher.pauses, (std::vector<bool>{true, false}));
}

TEST_F(PointerInput, ClosingTheWindowQuitsAndTellsTheGame) {
  auto& watcher = rig.runtime->CreateEmpty("watcher").Add<PauseWatcher>();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // This event goes into SDL's own queue, because Run has to find it there by itself and leave its
  // loop.
  SDL_PushEvent(&quit);
  EXPECT_EQ(rig.backend->Run(), 0);  // returns at once
  EXPECT_EQ(watcher.quits, 1);
}

}  // namespace
}  // namespace m3::testing

#endif
