// What lies over what on the level's screen, and which taps an overlay lets through.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/GameSession.h"
#include "board/Board.h"
#include "board/Dot.h"
#include "menus/PauseManager.h"
#include "platform/headless/HeadlessRuntime.h"
#include "platform/view/CameraView.h"
#include "platform/view/UiLayout.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {
namespace {

Object& Rect(Runtime& rt, const std::string& name, Object* parent, Vec2 size) {
  Object& o = rt.CreateEmpty(name, {}, parent);
  o.Add<UiRect>().size = size;
  return o;
}

std::size_t DrawIndex(const UiLayout& layout, const Object& o) {
  const auto* e = layout.Find(o);
  EXPECT_NE(e, nullptr) << o.name() << " is not drawn";
  return e ? static_cast<std::size_t>(e - layout.elements().data()) : 0;
}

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

  const Vec2 centre{540, 960};
  EXPECT_EQ(layout.TopmostWith<Button>(centre)->object, &button);  // nothing takes touches yet
  overlay.Get<UiRect>()->blocksTouches = true;
  const UiLayout blocked(*runtime, {1080, 1920}, poses);
  EXPECT_EQ(blocked.TopmostWith<Button>(centre), nullptr);
  EXPECT_TRUE(blocked.Blocked(centre));
  EXPECT_FALSE(blocked.Blocked({10, 10}));  // beside the overlay
}

struct Shape {
  int width;
  int height;
};

class StretchedCanvas : public ::testing::TestWithParam<Shape> {};

TEST_P(StretchedCanvas, CoversTheScreenAndKeepsATopBarAtItsTop) {
  const Shape s = GetParam();
  auto runtime = MakeHeadlessRuntime();
  Object& canvas = runtime->CreateEmpty("canvas");
  canvas.Add<UiRect>().stretch = true;
  Object& bar = Rect(*runtime, "bar", &canvas, {1080, 340});
  bar.Get<UiRect>()->anchor = {0.5f, 1.0f};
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

INSTANTIATE_TEST_SUITE_P(PhoneShapes, StretchedCanvas,
                         ::testing::Values(Shape{540, 960}, Shape{720, 960}, Shape{900, 2100}));

// The shipped level scene, drawn offscreen, some frames after it starts.
struct LevelScreen {
  GameSession session;

  explicit LevelScreen(Shape shape = {540, 960}, int levelNumber = 1) {
    GameOptions options;
    options.screenshot = "offscreen";
    options.level = levelNumber;
    options.seed = 3;
    options.width = shape.width;
    options.height = shape.height;
    std::string error;
    EXPECT_TRUE(OpenGameSession(options, session, error)) << error;
    Steps(30);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) session.backend->Step();
  }
  [[nodiscard]] Object& Named(const std::string& name) const {
    Object* o = session.runtime->FindByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  [[nodiscard]] std::vector<const Object*> GoalItems() const {
    std::vector<const Object*> items;
    for (const auto& o : session.runtime->objects()) {
      if (o->name() == "Goal Panel") items.push_back(o.get());
    }
    return items;
  }
  void Tap(Vec2 pixel) {
    Push(*session.backend, MouseButton(SDL_MOUSEBUTTONDOWN, pixel));
    Push(*session.backend, MouseButton(SDL_MOUSEBUTTONUP, pixel));
    Steps(1);
  }
  [[nodiscard]] Vec2 CentreOf(const std::string& name) const {
    const PanelPoses poses;
    const UiLayout layout(*session.runtime, session.runtime->screen(), poses);
    const PixelRect r = layout.Find(Named(name))->rect;
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
};

TEST(LevelOverlays, TheGoalBarAndThePauseButtonLieUnderTheIntroAndThePauseScreen) {
  LevelScreen level;
  const std::vector<const Object*> goals = level.GoalItems();
  ASSERT_EQ(goals.size(), 2u);  // one on the intro panel, one in the bar
  const Object& introRow = level.Named("Goal Intro");
  const PanelPoses poses;

  const UiLayout intro(*level.session.runtime, level.session.runtime->screen(), poses);
  const std::size_t fade = DrawIndex(intro, level.Named("Fade Panel"));
  EXPECT_LT(DrawIndex(intro, level.Named("PauseButton")), fade);
  for (const Object* goal : goals) {
    if (goal->parent() == &introRow) {
      EXPECT_GT(DrawIndex(intro, *goal), fade) << "the intro shows its goals on its panel";
    } else {
      EXPECT_GT(DrawIndex(intro, *goal), DrawIndex(intro, level.Named("Goal Bar")));
      EXPECT_LT(DrawIndex(intro, *goal), fade) << "the bar's goals lie under the dim";
    }
  }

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

  board->currentState = GameState::move;  // even a board left free is not played through it
  Dot* piece = board->PieceAt(0, 0);
  ASSERT_NE(piece, nullptr);
  const CameraView view(*MainCamera(*level.session.runtime), level.session.runtime->screen());
  level.Tap(view.ToPixel({0.0f, 0.0f}));
  EXPECT_EQ(piece->firstTouchPosition.x, 0.0f);
  EXPECT_EQ(board->currentState, GameState::move);

  level.Tap(level.CentreOf("Level Info OK"));  // the panel's own button still answers
  level.Steps(360);
  level.Tap(level.CentreOf("PauseButton"));
  EXPECT_TRUE(pause->paused);
}

TEST(LevelOverlays, TheBarMeetsTheTopAndTheDimEveryEdgeOnEveryPhoneShape) {
  for (const Shape s : {Shape{720, 960}, Shape{900, 2100}}) {
    LevelScreen level(s);
    const PanelPoses poses;
    const UiLayout layout(*level.session.runtime, level.session.runtime->screen(), poses);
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
      const float boardTop = view.ToPixel({0.0f, static_cast<float>(board->height) - 0.5f}).y;
      const PanelPoses poses;
      const UiLayout layout(*level.session.runtime, level.session.runtime->screen(), poses);
      const PixelRect goals = layout.Find(level.Named("Goal Bar"))->rect;
      const PixelRect bar = layout.Find(level.Named("Top Bar"))->rect;
      const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height) +
                               " level " + std::to_string(levelNumber);
      EXPECT_LE(goals.y + goals.height, boardTop) << what;
      EXPECT_GE(goals.y, bar.y + bar.height) << what;
      if (s.width * 16 <= s.height * 9) {
        EXPECT_NEAR(goals.height, 180.0f * layout.canvasScale(), 0.5f) << what;
      }
    }
  }
}

}  // namespace
}  // namespace m3::testing

#endif
