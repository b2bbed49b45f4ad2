// What lies over what on the level's screen, and which taps an overlay lets through.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/window/GameSession.h"
#include "board/Board.h"
#include "board/Dot.h"
#include "flow/EndGameManager.h"
#include "menus/PauseManager.h"
#include "platform/headless/HeadlessRuntime.h"
#include "platform/view/CameraView.h"
#include "platform/view/UiLayout.h"
#include "tests/sdl/LevelScreen.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {
namespace {

Object& Rect(Runtime& rt, const std::string& name, Object* parent, Vec2 size) {
  Object& o = rt.CreateEmpty(name, {}, parent);
  o.Add<UiRect>().size = size;
  return o;
}

// The layout lists its elements in drawing order, so an element's distance from the start of the
// array is its depth: a larger index lies over a smaller one. The address must point into this
// same layout, so indices from two layouts can't be compared.
std::size_t DrawIndex(const UiLayout& layout, const Object& o) {
  const auto* e = layout.Find(o);
  EXPECT_NE(e, nullptr) << o.name() << " is not drawn";
  return e ? static_cast<std::size_t>(e - layout.elements().data()) : 0;
}

// Creation order is bar, dim, goal, but the expected drawing order is bar, goal, dim. A child is
// drawn with its parent, before the next root, however late it was made.
TEST(DrawingOrder, AnItemAddedToABarLaterStaysUnderTheOverlayBuiltAfterTheBar) {
  auto runtime = MakeHeadlessRuntime();
  Object& bar = Rect(*runtime, "bar", nullptr, {1080, 300});
  Object& dim = Rect(*runtime, "dim", nullptr, {1080, 1920});
  Object& item = Rect(*runtime, "goal", &bar, {100, 100});  // made when the bar's owner starts

  const PanelPoses poses;
  const UiLayout layout(*runtime, {540, 960}, poses);
  EXPECT_LT(DrawIndex(layout, bar), DrawIndex(layout, item));
  EXPECT_LT(DrawIndex(layout, item), DrawIndex(layout, dim));
}

// The button is the later root and would lie on top by creation order alone. The sorting order of
// 10 lifts the overlay over it, and the overlay's child comes along without an order of its own.
TEST(DrawingOrder, AHigherSortingOrderLiesOverRootsMadeAfterIt) {
  auto runtime = MakeHeadlessRuntime();
  Object& overlay = Rect(*runtime, "overlay", nullptr, {800, 800});
  overlay.Get<UiRect>()->sortingOrder = 10;
  Object& inside = Rect(*runtime, "inside", &overlay, {100, 100});
  Object& button = Rect(*runtime, "button", nullptr, {100, 100});
  button.Add<Button>();

  const PanelPoses poses;
  const UiLayout layout(*runtime, {1080, 1920}, poses);
  EXPECT_LT(DrawIndex(layout, button), DrawIndex(layout, overlay));
  EXPECT_LT(DrawIndex(layout, overlay), DrawIndex(layout, inside));

  // The 800-unit overlay covers x 140 to 940 and y 560 to 1360 on this screen, so the centre is
  // under it and (10, 10) is not.
  const Vec2 centre{540, 960};
  EXPECT_EQ(layout.TopmostWith<Button>(centre)->object, &button);  // nothing takes touches yet
  overlay.Get<UiRect>()->blocksTouches = true;
  // The first layout was built before the flag was set, so the blocked case is asked of a new one.
  const UiLayout blocked(*runtime, {1080, 1920}, poses);
  EXPECT_EQ(blocked.TopmostWith<Button>(centre), nullptr);
  EXPECT_TRUE(blocked.Blocked(centre));
  EXPECT_FALSE(blocked.Blocked({10, 10}));  // beside the overlay
}

class StretchedCanvas : public ::testing::TestWithParam<Shape> {};

TEST_P(StretchedCanvas, CoversTheScreenAndKeepsATopBarAtItsTop) {
  const Shape s = GetParam();
  auto runtime = MakeHeadlessRuntime();
  Object& canvas = runtime->CreateEmpty("canvas");
  canvas.Add<UiRect>().stretch = true;
  Object& bar = Rect(*runtime, "bar", &canvas, {1080, 340});
  bar.Get<UiRect>()->anchor = {0.5f, 1.0f};
  // Offsets grow upwards. The bar is 340 tall and its middle is put 170 below the canvas's top
  // edge, which brings its own top edge to pixel row 0 at whatever scale the screen gives.
  bar.Get<UiRect>()->offset = {0, -170};

  const PanelPoses poses;
  const UiLayout layout(*runtime, {s.width, s.height}, poses);
  const PixelRect c = layout.Find(canvas)->rect;
  EXPECT_NEAR(c.x, 0.0f, 0.01f);
  EXPECT_NEAR(c.y, 0.0f, 0.01f);
  EXPECT_NEAR(c.width, static_cast<float>(s.width), 0.01f);
  EXPECT_NEAR(c.height, static_cast<float>(s.height), 0.01f);
  EXPECT_NEAR(layout.Find(bar)->rect.y, 0.0f, 0.01f);
}

// The shapes are 9:16, 3:4 and 3:7, so the canvas is tried on a screen squatter than the usual one
// and on a taller one.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, StretchedCanvas,
                         ::testing::Values(Shape{540, 960}, Shape{720, 960}, Shape{900, 2100}));

TEST(LevelOverlays, TheGoalBarAndThePauseButtonLieUnderTheIntroAndThePauseScreen) {
  LevelScreen level;
  const std::vector<const Object*> goals = level.GoalItems();
  ASSERT_EQ(goals.size(), 2u);  // one on the intro panel, one in the bar
  const Object& introRow = level.Named("Goal Intro");
  // An empty set of poses is used in place of the backend's, so that a panel's running animation
  // has no part in the order being checked.
  const PanelPoses poses;

  const UiLayout intro(*level.session.runtime, level.session.runtime->screen(), poses);
  const std::size_t fade = DrawIndex(intro, level.Named("Fade Panel"));
  EXPECT_LT(DrawIndex(intro, level.Named("PauseButton")), fade);
  for (const Object* goal : goals) {
    // Both goal items carry the same name, so the parent is what tells the intro's copy from the
    // bar's. The two are expected on opposite sides of the dim.
    if (goal->parent() == &introRow) {
      EXPECT_GT(DrawIndex(intro, *goal), fade) << "the intro shows its goals on its panel";
    } else {
      EXPECT_GT(DrawIndex(intro, *goal), DrawIndex(intro, level.Named("Goal Bar")));
      EXPECT_LT(DrawIndex(intro, *goal), fade) << "the bar's goals lie under the dim";
    }
  }

  // The pause screen is opened while the intro is still up, so its dim has to cover the intro's
  // panel as well as both sets of goals.
  level.session.runtime->Find<PauseManager>()->PauseGame();
  level.Steps(1);
  const UiLayout paused(*level.session.runtime, level.session.runtime->screen(), poses);
  const std::size_t dim = DrawIndex(paused, level.Named("TransparentBackground"));
  EXPECT_LT(DrawIndex(paused, level.Named("Level Info Panel")), dim);
  EXPECT_LT(dim, DrawIndex(paused, level.Named("PausePanel")));
  for (const Object* goal : goals) EXPECT_LT(DrawIndex(paused, *goal), dim);
}

TEST(LevelOverlays, TheIntroTakesTapsMeantForThePauseButtonAndTheBoard) {
  LevelScreen level;
  auto* pause = level.session.runtime->Find<PauseManager>();
  Board* board = level.session.runtime->Find<Board>();
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(board, nullptr);

  level.Tap(level.CentreOf("PauseButton"));
  EXPECT_FALSE(pause->paused);

  // The intro is left open while the board is set to accept moves. The board's own state then
  // can't be the reason why the tap changes nothing.
  board->currentState = GameState::move;  // even a board left free is not played through it
  Dot* piece = board->PieceAt(0, 0);
  ASSERT_NE(piece, nullptr);
  const CameraView view(*MainCamera(*level.session.runtime), level.session.runtime->screen());
  level.Tap(view.ToPixel({0.0f, 0.0f}));
  EXPECT_EQ(piece->firstTouchPosition.x, 0.0f);
  EXPECT_EQ(board->currentState, GameState::move);

  level.Tap(level.CentreOf("Level Info OK"));  // the panel's own button still answers
  // These 360 frames are the same six seconds that StartPlaying waits. Without them the next tap
  // could still meet the intro instead of the pause button.
  level.Steps(360);
  level.Tap(level.CentreOf("PauseButton"));
  EXPECT_TRUE(pause->paused);
}

TEST(LevelOverlays, TheBarMeetsTheTopAndTheDimEveryEdgeOnEveryPhoneShape) {
  for (const Shape s : {Shape{720, 960}, Shape{900, 2100}}) {
    LevelScreen level(s);
    const PanelPoses poses;
    const UiLayout layout(*level.session.runtime, level.session.runtime->screen(), poses);
    // The bar has to meet the top to within half a pixel, while the dim below may reach past the
    // screen's edges but not stop short of them.
    EXPECT_NEAR(layout.Find(level.Named("Top Bar"))->rect.y, 0.0f, 0.5f) << s.width;
    const PixelRect dim = layout.Find(level.Named("Fade Panel"))->rect;
    EXPECT_LE(dim.x, 0.0f);
    EXPECT_LE(dim.y, 0.0f);
    EXPECT_GE(dim.x + dim.width, static_cast<float>(s.width));
    EXPECT_GE(dim.y + dim.height, static_cast<float>(s.height));
  }
}

// Levels 9 and 12 have the biggest boards; a squat screen leaves them the least room above.
TEST(LevelOverlays, TheGoalsStayClearOfTheBoardAndAtFullSizeWhereThereIsRoom) {
  for (const Shape s : {Shape{540, 960}, Shape{720, 960}, Shape{900, 2100}}) {
    for (const int levelNumber : {1, 9, 12}) {
      LevelScreen level(s, levelNumber);
      const Board* board = level.session.runtime->Find<Board>();
      ASSERT_NE(board, nullptr);
      const CameraView view(*MainCamera(*level.session.runtime), level.session.runtime->screen());
      // Pieces are centred on whole world units, so the top row's upper edge is half a unit over
      // its centre: on a board 9 high the top row is at y 8 and its edge at 8.5. ToPixel turns
      // this into a row counted from the top of the screen, so a smaller value is higher up.
      const float boardTop = view.ToPixel({0.0f, static_cast<float>(board->height) - 0.5f}).y;
      const PanelPoses poses;
      const UiLayout layout(*level.session.runtime, level.session.runtime->screen(), poses);
      const PixelRect goals = layout.Find(level.Named("Goal Bar"))->rect;
      const PixelRect bar = layout.Find(level.Named("Top Bar"))->rect;
      const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height) +
                               " level " + std::to_string(levelNumber);
      EXPECT_LE(goals.y + goals.height, boardTop) << what;
      EXPECT_GE(goals.y, bar.y + bar.height) << what;
      // True for screens of 9:16 or taller. 540x960 gives 8640 on both sides and counts, 900x2100
      // gives 14400 against 18900 and counts, and 720x960 gives 11520 against 8640, so there the
      // goal bar may be smaller than 180 units.
      if (s.width * 16 <= s.height * 9) {
        EXPECT_NEAR(goals.height, 180.0f * layout.canvasScale(), 0.5f) << what;
      }
    }
  }
}

float DrawnAlpha(const UiLayout& layout, const Object& o) {
  const UiLayout::Element* e = layout.Find(o);
  EXPECT_NE(e, nullptr) << o.name() << " is not drawn";
  // No drawn element has a negative alpha, so a missing one can't be taken for one that is fully
  // faded out.
  return e != nullptr ? e->alpha : -1.0f;
}

TEST(LevelOverlays, EveryPanelFadesInTogetherWithItsDim) {
  struct Overlay {
    const char* panel;
    const char* dim;
    std::function<void(LevelScreen&)> open;
  };
  const auto end = [](bool won) {
    // The result is captured by value because the returned function is stored in the table and
    // runs long after this call has ended.
    return [won](LevelScreen& level) {
      auto* endGame = level.session.runtime->Find<EndGameManager>();
      won ? endGame->WinGame() : endGame->LoseGame();
    };
  };
  const std::vector<Overlay> overlays = {
      {"You Win Panel", "Fade Panel", end(true)},
      {"Try Again Panel", "Fade Panel", end(false)},
      {"PausePanel", "TransparentBackground",
       [](LevelScreen& level) { level.TapNamed("PauseButton"); }},
      {"Frame", "AdvertPanel",
       [end](LevelScreen& level) {
         // The advert is reached from the losing panel, so the level is lost first and that panel
         // is given half a second to come in before its button is tapped.
         end(false)(level);
         level.Seconds(0.5f);
         level.TapNamed("AdsButton");
       }},
  };
  for (const Overlay& o : overlays) {
    // A new level for each overlay keeps one ending or pause from affecting the next case.
    LevelScreen level;
    level.StartPlaying();
    o.open(level);
    // Eight frames land partway through the fade. The bounds on the dim's alpha prove that, since
    // two panels both at 0 or both at 1 would match without fading together.
    level.Steps(8);
    const UiLayout fading = level.Layout();
    const float dimAlpha = DrawnAlpha(fading, level.Named(o.dim));
    EXPECT_GT(dimAlpha, 0.05f) << o.panel;
    EXPECT_LT(dimAlpha, 0.95f) << o.panel;
    EXPECT_FLOAT_EQ(DrawnAlpha(fading, level.Named(o.panel)), dimAlpha) << o.panel;
    level.Seconds(0.5f);
    const UiLayout shown = level.Layout();
    EXPECT_FLOAT_EQ(DrawnAlpha(shown, level.Named(o.dim)), 1.0f) << o.panel;
    EXPECT_FLOAT_EQ(DrawnAlpha(shown, level.Named(o.panel)), 1.0f) << o.panel;
  }
}

// How dark a dim makes what lies under it, once it stands: its colour's alpha, faded by its pose.
float DimStrength(const LevelScreen& level, const std::string& name) {
  const Object& dim = level.Named(name);
  const auto* image = dim.Get<Image>();
  EXPECT_NE(image, nullptr) << name;
  const UiLayout layout = level.Layout();
  // A fully shown dim with a colour alpha of 128 gives 1 * 128 / 255, about 0.5; halfway through
  // its fade it would give about 0.25.
  return image != nullptr ? DrawnAlpha(layout, dim) * static_cast<float>(image->color.a) / 255.0f
                          : -1.0f;
}

TEST(LevelOverlays, EveryOverlayDimsTheLevelByTheSameAmount) {
  const float expected = static_cast<float>(kOverlayDim.a) / 255.0f;
  // One session goes through all four overlays in turn, so each must be closed or left behind
  // before the next opens, and each is measured only after its fade has had time to end.
  LevelScreen level({540, 960}, 4);
  EXPECT_FLOAT_EQ(DimStrength(level, "Fade Panel"), expected) << "intro";
  level.StartPlaying();
  level.TapNamed("PauseButton");
  level.Seconds(0.5f);
  EXPECT_FLOAT_EQ(DimStrength(level, "TransparentBackground"), expected) << "pause";
  // The pause screen is closed and given time to go before the level is lost, so that the losing
  // panel opens over a running game.
  level.TapNamed("Resume");
  level.Seconds(0.5f);
  level.session.runtime->Find<EndGameManager>()->LoseGame();
  level.Seconds(0.5f);
  EXPECT_FLOAT_EQ(DimStrength(level, "Fade Panel"), expected) << "lose";
  level.TapNamed("AdsButton");
  level.Seconds(0.5f);
  EXPECT_FLOAT_EQ(DimStrength(level, "AdvertPanel"), expected) << "advert";
}

}  // namespace
}  // namespace m3::testing

#endif
