// Every button of every panel lies inside its panel's frame, on the screens of the menu and of a
// level, at the narrowest and the tallest phone shapes as well as the usual one.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/window/GameSession.h"
#include "platform/view/UiLayout.h"

namespace m3::testing {
namespace {

// The panel picture's frame is a little under 3 % of its size; a button must clear it.
constexpr float kFrameShare = 0.03f;

const Object* FramingPanel(const Object& o) {
  for (const Object* p = o.parent(); p != nullptr; p = p->parent()) {
    if (const auto* image = p->Get<Image>(); image && image->picture == "ui:panel") return p;
  }
  return nullptr;
}

struct SceneCase {
  const char* name;
  std::optional<int> level;  // none: the menu
  int width;
  int height;
};

class PanelButtons : public ::testing::TestWithParam<SceneCase> {};

TEST_P(PanelButtons, SitInsideTheirPanelsFrame) {
  const SceneCase c = GetParam();
  GameOptions options;
  options.screenshot = "offscreen";
  options.level = c.level;
  options.width = c.width;
  options.height = c.height;
  GameSession session;
  std::string error;
  ASSERT_TRUE(OpenGameSession(options, session, error)) << error;
  session.backend->Step();
  // Every panel at once: where a button sits does not depend on which others are shown.
  for (const auto& o : session.runtime->objects()) o->SetActive(true);

  const PanelPoses poses;
  const UiLayout layout(*session.runtime, session.runtime->screen(), poses);
  int checked = 0;
  for (const UiLayout::Element& e : layout.elements()) {
    if (e.object->Get<Button>() == nullptr) continue;
    const Object* panel = FramingPanel(*e.object);
    if (panel == nullptr) continue;
    const PixelRect p = layout.Find(*panel)->rect;
    const float mx = p.width * kFrameShare;
    const float my = p.height * kFrameShare;
    const PixelRect b = e.rect;
    const std::string what = e.object->name() + " in " + panel->name();
    EXPECT_GE(b.x, p.x + mx) << what;
    EXPECT_LE(b.x + b.width, p.x + p.width - mx) << what;
    EXPECT_GE(b.y, p.y + my) << what;
    EXPECT_LE(b.y + b.height, p.y + p.height - my) << what;
    ++checked;
  }
  EXPECT_GT(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelButtons,
                         ::testing::Values(SceneCase{"menu", std::nullopt, 540, 960},
                                           SceneCase{"menu_3_4", std::nullopt, 720, 960},
                                           SceneCase{"menu_9_21", std::nullopt, 900, 2100},
                                           SceneCase{"level", 1, 540, 960},
                                           SceneCase{"level_3_4", 1, 720, 960},
                                           SceneCase{"level_9_21", 4, 900, 2100}),
                         [](const ::testing::TestParamInfo<SceneCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace m3::testing

#endif
