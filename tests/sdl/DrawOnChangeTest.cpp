// A still screen is drawn once and not again; whatever changes what a frame shows (a piece that
// moves, appears or goes, another picture, colour, alpha or text) or the window asking for its
// picture again draws the next frame.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/window/GameOptions.h"
#include "app/window/GameSession.h"
#include "app/window/ScreenshotSteps.h"
#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {
namespace {

// Counts how many frames the backend really draws while the game keeps stepping. The fixture sets
// up a 3 by 3 grid with a score label offscreen, and DrawnOver pairs Step with DrawIfChanged, then
// reports how far the framesDrawn counter moved. Tests first spend the opening frame, then change
// one thing and expect a single draw followed by none. The last test does the same on full game
// sessions, brought to a given screen by screenshot steps.
class DrawOnChange : public ::testing::Test {
 public:
  void SetUp() override {
    rig = MakeOffscreenRig(540, 960);
    ASSERT_TRUE(rig.backend);
    RegisterGridScene(*rig.runtime, 3, 3, 4.0f);
    rig.runtime->StartFirstScene("Grid");
    Object& label = rig.runtime->CreateEmpty("Score");
    label.Add<UiRect>().size = {600.0f, 120.0f};
    label.Add<Label>().text = "Score 0";
    // Alpha starts at 200; the "a panel fades" case sets 100, which must differ from this to count
    // as a change.
    label.Add<Image>().color = {20, 20, 60, 200};
  }

  // Runs frames as the window's loop does; how many of them were drawn.
  std::uint64_t DrawnOver(int frames) {
    // The counter runs on for the life of the backend, so the difference is what belongs to these
    // frames.
    const std::uint64_t before = rig.backend->framesDrawn();
    for (int i = 0; i < frames; ++i) {
      rig.backend->Step();
      rig.backend->DrawIfChanged();
    }
    return rig.backend->framesDrawn() - before;
  }

  // The result is dereferenced unchecked, so c and r must be inside the 3 by 3 grid. The lookup
  // also has to find switched-off objects: "a piece comes back" asks for cell 0,0 after it was
  // hidden.
  Object& Cell(int c, int r) const {
    return *rig.runtime->FindByName("cell " + std::to_string(c) + "," + std::to_string(r));
  }

  OffscreenRig rig;
};

TEST_F(DrawOnChange, AStillSceneIsDrawnOnceAndNotAgain) {
  EXPECT_EQ(DrawnOver(1), 1u);
  EXPECT_EQ(DrawnOver(300), 0u);
}

TEST_F(DrawOnChange, EachChangeToWhatShowsDrawsOneFrame) {
  // The cases run in this order on one scene and their effects add up: cell 0,0 must go before it
  // can come back, and the alpha case changes the colour set just before it.
  const struct {
    const char* change;
    std::function<void(DrawOnChange&)> apply;
  } changes[] = {
      {"a piece moves",
       [](DrawOnChange& t) {
         t.Cell(1, 1).SetPosition({1.25f, 1.0f});
       }},
      {"a piece goes", [](DrawOnChange& t) { t.Cell(0, 0).SetActive(false); }},
      {"a piece comes back", [](DrawOnChange& t) { t.Cell(0, 0).SetActive(true); }},
      {"a piece appears",
       [](DrawOnChange& t) {
         t.rig.runtime->CreateEmpty("new", {2.0f, 0.0f}).Add<Sprite>().picture = "piece:9";
       }},
      {"a piece grows",
       [](DrawOnChange& t) {
         t.Cell(2, 2).SetLocalScale({1.5f, 1.5f});
       }},
      {"another picture", [](DrawOnChange& t) { t.Cell(0, 1).Get<Sprite>()->picture = "x"; }},
      {"another colour",
       [](DrawOnChange& t) {
         t.Cell(1, 0).Get<Sprite>()->color = {255, 0, 0, 255};
       }},
      {"another alpha", [](DrawOnChange& t) { t.Cell(1, 0).Get<Sprite>()->color.a = 128; }},
      {"another text",
       [](DrawOnChange& t) {
         t.rig.runtime->FindByName("Score")->Get<Label>()->text = "Score 60";
       }},
      {"a panel fades",
       [](DrawOnChange& t) { t.rig.runtime->FindByName("Score")->Get<Image>()->color.a = 100; }},
      {"the window is shown again",
       [](DrawOnChange& t) { Push(*t.rig.backend, Window(SDL_WINDOWEVENT_EXPOSED)); }},
      {"the window is resized",
       [](DrawOnChange& t) { Push(*t.rig.backend, Window(SDL_WINDOWEVENT_SIZE_CHANGED)); }},
  };
  // Spends the first draw, which happens without a change, so that the first case starts from a
  // still screen.
  DrawnOver(1);
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.apply(*this);
    EXPECT_EQ(DrawnOver(1), 1u);
    // A change must be noted as drawn; if it were not, these 20 frames would be drawn again.
    EXPECT_EQ(DrawnOver(20), 0u) << "still again afterwards";
  }
}

TEST_F(DrawOnChange, AScreenshotAskedOfAStillScreenIsDrawn) {
  DrawnOver(1);
  // Nothing in the scene changes here, so the waiting path alone must bring about the draw.
  rig.runtime->system().screenshots.push_back(
      (std::filesystem::temp_directory_path() / "match3-still-shot.png").string());
  EXPECT_EQ(DrawnOver(1), 1u);
  std::filesystem::remove(std::filesystem::temp_directory_path() / "match3-still-shot.png");
}

// The game's own still screens once their panels have come to rest: nothing more is drawn.
TEST(DrawOnChangeScreens, StillScreensOfTheGameAreNotDrawnAgain) {
  const struct {
    const char* screen;
    std::vector<const char*> steps;
    // Left empty, no level is asked for and the session starts at the title.
    std::optional<int> level;
  } screens[] = {
      {"title", {}, {}},
      {"level select", {"tap:MenuGame", "tap:PlayGame"}, {}},
      {"paused level", {"frames:2", "tap:OK", "wait:2", "tap:PauseGame"}, 12},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.screen);
    GameOptions options;
    // Naming a screenshot makes the session draw into memory, without a window.
    options.screenshot = "unused.png";
    options.level = s.level;
    for (const char* text : s.steps) {
      ScreenshotStep step;
      std::string error;
      ASSERT_TRUE(ParseScreenshotStep(text, step, error)) << error;
      options.steps.push_back(step);
    }
    GameSession session;
    std::string error;
    ASSERT_TRUE(OpenGameSession(options, session, error)) << error;
    SdlBackend& backend = *session.backend;
    // The steps advance the game without drawing, so the draws are left to the loops below.
    ASSERT_TRUE(RunScreenshotSteps(
        *session.runtime, options.steps, [&backend] { backend.Step(); }, error))
        << error;
    // Panels may still be moving after the last step; draws in these 180 frames are allowed and
    // fall before the count starts.
    for (int i = 0; i < 180; ++i) {
      backend.Step();
      backend.DrawIfChanged();
    }
    const std::uint64_t before = backend.framesDrawn();
    for (int i = 0; i < 120; ++i) {
      backend.Step();
      backend.DrawIfChanged();
    }
    EXPECT_EQ(backend.framesDrawn() - before, 0u);
  }
}

}  // namespace
}  // namespace m3::testing

#endif
