// The screen bands of the six interface scalers, on the screens they were tuned against.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"
#include "screen/InterfaceScalers.h"

namespace m3 {
namespace {

// The authored scale every scaled object starts with: a scaler that leaves it alone shows it.
constexpr Vec2 kAuthored{0.5f, 0.5f};

// Scales compared as text, so a failure prints both sides.
std::string Text(Vec2 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ")";
  return out.str();
}

struct ScaledObjects {
  Object* background;
  Object* pauseButton;
  Object* goal;
  Object* levelText;
  Object* pauseMenu;
  Object* scoreBar;
};

template <class Scaler>
Object& Scaled(Runtime& rt, const std::string& name) {
  Object& o = rt.CreateEmpty(name);
  o.SetLocalScale(kAuthored);
  o.Add<Scaler>();
  return o;
}

class InterfaceScalers : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = MakeHeadlessRuntime();
    runtime->RegisterScene("S", [this](Runtime& rt) {
      objects = {&Scaled<BackgroundDimension>(rt, "background"),
                 &Scaled<ButtonPauseDimension>(rt, "pauseButton"),
                 &Scaled<GoalPrefabDimension>(rt, "goal"),
                 &Scaled<LevelTextDimension>(rt, "levelText"),
                 &Scaled<PauseMenuDimension>(rt, "pauseMenu"),
                 &Scaled<ScoreBarDimension>(rt, "scoreBar")};
    });
  }
  void Show(int width, int height) {
    runtime->SetScreen({width, height});
    if (runtime->frame() == 0 && runtime->activeScene().empty()) runtime->StartFirstScene("S");
    runtime->Step();
  }
  std::unique_ptr<Runtime> runtime;
  ScaledObjects objects{};
};

struct Screen {
  int width;
  int height;
  Vec2 background, pauseButton, goal, levelText, pauseMenu, scoreBar;
};

TEST_F(InterfaceScalers, EachScreenGetsTheScalesOfTheBandsItFalls) {
  const Vec2 one{1.0f, 1.0f};
  const Vec2 keep = kAuthored;
  const std::vector<Screen> screens = {
      // Tall phone: only the strict "large" tests match; the pause button's bands all miss.
      {1080, 2340, {1.3f, 1.3f}, keep, one, keep, keep, keep},
      {720, 1280, {1.15f, 1.2f}, one, one, one, keep, keep},
      {1600, 2560, {1.3f, 1.3f}, one, one, {0.9f, 1.0f}, {1.1f, 1.0f}, {1.2f, 1.0f}},
      // Square 2000: the strict tests fail on the edge, the inclusive ones hold.
      {2000, 2000, keep, one, keep, {0.9f, 1.0f}, {1.1f, 1.0f}, {1.2f, 1.0f}},
      // Landscape.
      {2340, 1080, keep, one, keep, {0.9f, 0.9f}, one, {0.9f, 0.9f}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    SetUp();
    Show(s.width, s.height);
    EXPECT_EQ(Text(objects.background->localScale()), Text(s.background)) << "background";
    EXPECT_EQ(Text(objects.pauseButton->localScale()), Text(s.pauseButton)) << "pause button";
    EXPECT_EQ(Text(objects.goal->localScale()), Text(s.goal)) << "goal item";
    EXPECT_EQ(Text(objects.levelText->localScale()), Text(s.levelText)) << "level text";
    EXPECT_EQ(Text(objects.pauseMenu->localScale()), Text(s.pauseMenu)) << "pause menu";
    EXPECT_EQ(Text(objects.scoreBar->localScale()), Text(s.scoreBar)) << "score bar";
  }
}

TEST_F(InterfaceScalers, AScreenOutsideEveryBandKeepsTheLastScaleSet) {
  Show(1600, 2560);
  ASSERT_EQ(objects.background->localScale(), (Vec2{1.3f, 1.3f}));
  // The window is resized to a square: the strict background bands no longer match.
  Show(2000, 2000);
  EXPECT_EQ(Text(objects.background->localScale()), Text((Vec2{1.3f, 1.3f})));
  EXPECT_EQ(Text(objects.goal->localScale()), Text((Vec2{1.0f, 1.0f})));
}

TEST_F(InterfaceScalers, BandEdgesAreStrictOrInclusiveAsTuned) {
  struct Edge {
    int width;
    int height;
    std::optional<Vec2> background;
    std::optional<Vec2> levelText;
  };
  const std::vector<Edge> edges = {
      {1001, 2001, Vec2{1.3f, 1.3f}, std::nullopt},
      {1000, 2001, std::nullopt, std::nullopt},
      {999, 1999, Vec2{1.15f, 1.2f}, Vec2{1.0f, 1.0f}},
      {1000, 2000, std::nullopt, Vec2{1.0f, 1.0f}},
      {1500, 2000, std::nullopt, Vec2{0.9f, 1.0f}},
      {1499, 2000, std::nullopt, std::nullopt},
      {2000, 1500, std::nullopt, Vec2{0.9f, 0.9f}},
      {2000, 1501, std::nullopt, std::nullopt},
      {2000, 999, std::nullopt, std::nullopt},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::to_string(e.width) + " x " + std::to_string(e.height));
    SetUp();
    Show(e.width, e.height);
    EXPECT_EQ(Text(objects.background->localScale()), Text(e.background.value_or(kAuthored)));
    EXPECT_EQ(Text(objects.levelText->localScale()), Text(e.levelText.value_or(kAuthored)));
  }
}

}  // namespace
}  // namespace m3
