// The level select: pages of nine level buttons and the confirm panel.
#include <algorithm>
#include <string>

#include "app/scenes/MenuParts.h"
#include "app/scenes/MenuWidgets.h"
#include "app/scenes/PageArrows.h"
#include "menus/ConfirmPanel.h"
#include "menus/GameStartManager.h"
#include "menus/LevelButton.h"
#include "menus/LevelSelectManager.h"
#include "platform/Widgets.h"

namespace m3::menu {
namespace {

constexpr Color kBackdrop{28, 32, 60, 255};
// Distance between the centres of neighbouring buttons. The buttons are 250 across, which leaves a
// gap of 40.
constexpr float kCell = 290.0f;
constexpr float kStarSize = 58.0f;

// Meant for objects known to carry a Label, such as those made by Text: the lookup is dereferenced
// directly.
Ref<Label> LabelOf(Object& o) { return RefOf(*o.Get<Label>()); }

// Captures a Ref and not a pointer, so a tap looks the button up again and does nothing if it is
// gone.
std::function<void()> PressLevel(const Ref<LevelButton>& button, int level) {
  return [button, level] {
    if (LevelButton* b = button.get()) b->ConfirmPanel(level);
  };
}

// The level number counts from 1 across all pages, while slot is the position within one page,
// from 0 to 8.
LevelButton& BuildLevelButton(Runtime& rt, Object& page, int level, int slot) {
  // Three buttons a row, the first row on top.
  const int column = slot % 3;
  const int row = slot / 3;
  // Offsets are from the page's centre with y pointing up: slot 0 lands at (-290, 290) and slot 5
  // at (290, 0).
  const Vec2 offset{static_cast<float>(column - 1) * kCell, static_cast<float>(1 - row) * kCell};
  Object& o = Panel(rt, "Level " + std::to_string(level), &page, offset, {250, 250}, "ui:level");
  auto& levelButton = o.Add<LevelButton>();
  levelButton.level = level;
  auto& button = o.Add<Button>();
  // The handler name and argument describe the same call that onClick makes, so change the three
  // together.
  button.handler = "ConfirmPanel";
  button.arg = level;
  button.onClick = PressLevel(RefOf(levelButton), level);
  levelButton.levelText = LabelOf(Text(rt, "Number", &o, "", {0, 25}, {220, 130}, 96));
  // Star centres lie at x = -66, 0 and 66; at 58 wide they stay 8 apart.
  for (int i = 0; i < 3; ++i) {
    levelButton.stars.push_back(
        Star(rt, &o, {static_cast<float>(i - 1) * 66.0f, -78.0f}, kStarSize));
  }
  return levelButton;
}

Ref<ConfirmPanel> BuildConfirmPanel(Runtime& rt, Object& levelPanel,
                                    const MenuSceneConfig& config) {
  Object& shade = Modal(rt, "ConfirmPanel", levelPanel);
  Object& box = Panel(rt, "Confirm box", &shade, {}, {880, 920}, "ui:panel");
  // The component sits on the shade, the parent of the box, while the texts, stars and buttons it
  // uses are children of the box.
  auto& confirm = shade.Add<ConfirmPanel>();
  confirm.levelToLoad = config.levelScene;
  confirm.titleText = LabelOf(Text(rt, "Title", &box, "", {0, 340}, {800, 130}, 88));
  for (int i = 0; i < 3; ++i) {
    confirm.stars.push_back(Star(rt, &box, {static_cast<float>(i - 1) * 170.0f, 170.0f}, 150.0f));
  }
  confirm.starText = LabelOf(Text(rt, "Stars", &box, "", {0, 30}, {800, 100}, 64));
  Text(rt, "High score caption", &box, "High score", {0, -70}, {800, 90}, 52);
  confirm.highScoreText = LabelOf(Text(rt, "High score", &box, "", {0, -160}, {800, 110}, 76));
  // The same reference serves the Cancel and Play callbacks and is returned for the level buttons
  // to open the panel with.
  const Ref<ConfirmPanel> ref = RefOf(confirm);
  Tap(rt, "Cancel", &box, "Cancel", {-200, -330}, {340, 150}, Call(ref, &ConfirmPanel::Cancel));
  Tap(rt, "Play", &box, "Play", {200, -330}, {340, 150}, Call(ref, &ConfirmPanel::Play));
  return ref;
}

}  // namespace

Object& BuildLevelPanel(Runtime& rt, Object& canvas, const Managers& m,
                        const MenuSceneConfig& config) {
  Object& panel = Panel(rt, "LevelPanel", &canvas, {}, kScreenCover, "", kBackdrop);
  auto& select = rt.CreateEmpty("LevelSelectManager").Add<LevelSelectManager>();
  Text(rt, "Heading", &panel, "Choose a level", {0, 760}, {960, 150}, 96);

  // A negative count is treated as zero, which gives no pages and no level buttons.
  const int levels = std::max(0, config.levelCount);
  // Rounds up so that a part-filled page is still made: with nine to a page, 20 levels give (20 +
  // 8) / 9 = 3 pages, the last holding two.
  const int pages =
      (levels + LevelSelectManager::kLevelsPerPage - 1) / LevelSelectManager::kLevelsPerPage;
  // Kept in page order for this call alone, to find the parent of each level button further down.
  std::vector<Object*> pageObjects;
  for (int p = 0; p < pages; ++p) {
    Object& page = Element(rt, "Page " + std::to_string(p + 1), &panel, {0, 120}, {900, 900});
    Text(rt, "Page number", &page, std::to_string(p + 1) + " / " + std::to_string(pages), {0, -520},
         {400, 90}, 52);
    select.panels.push_back(page.ref());
    pageObjects.push_back(&page);
  }
  const Ref<LevelSelectManager> selectRef = RefOf(select);
  Object& left = Tap(rt, "PageLeft", &panel, "<", {-380, -520}, {180, 150},
                     Call(selectRef, &LevelSelectManager::PageLeft));
  Object& right = Tap(rt, "PageRight", &panel, ">", {380, -520}, {180, 150},
                      Call(selectRef, &LevelSelectManager::PageRight));
  // The arrows helper needs the two buttons and the page manager, so it is added once all three
  // exist.
  auto& arrows = panel.Add<PageArrows>();
  arrows.select = selectRef;
  arrows.left = left.ref();
  arrows.right = right.ref();
  Tap(rt, "Home", &panel, "Back", {0, -720}, {400, 140}, Call(m.start, &GameStartManager::Home));

  std::vector<LevelButton*> buttons;
  for (int level = 1; level <= levels; ++level) {
    const int index = level - 1;
    // Level 10 has index 9, which is page 1, slot 0. The 9 here has to equal kLevelsPerPage, or
    // the index could run past the pages made above.
    buttons.push_back(
        &BuildLevelButton(rt, *pageObjects[static_cast<std::size_t>(index / 9)], level, index % 9));
  }
  // Made after the pages so that it lies over them and takes the taps while it is up.
  const Ref<ConfirmPanel> confirm = BuildConfirmPanel(rt, panel, config);
  // A second pass is needed because the confirm panel did not exist yet when the buttons were
  // built.
  for (LevelButton* button : buttons) button->confirmPanel = confirm;
  return panel;
}

}  // namespace m3::menu
