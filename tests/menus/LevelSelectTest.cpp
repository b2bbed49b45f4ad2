// The level-select pages, the level buttons and the confirm panel, on the shipped menu scene.
#include <gtest/gtest.h>

#include "menus/ConfirmPanel.h"
#include "menus/LevelButton.h"
#include "menus/LevelSelectManager.h"
#include "tests/menus/MenuSceneFixture.h"

namespace m3::testing {
namespace {

// Runs the real menu scene and reads back which page, button faces and confirm panel the stored
// progress produces. Tests change the SaveData through ReopenWith, which loads the scene again so
// that its start code reads the new record, then act through Tap or call a handler directly.
// Levels are numbered from 1 on buttons and in handler arguments but from 0 in the record, so
// level 12 is entry 11. A page holds nine levels.
class LevelSelect : public MenuScene {
 protected:
  LevelSelectManager& select() const { return Get<LevelSelectManager>(); }
  // Looks the button up by object name, so it also reaches buttons on pages that are not showing,
  // which Tap would pass over.
  LevelButton& ButtonFor(int level) const {
    return *Named("Level " + std::to_string(level)).Get<LevelButton>();
  }
  // Returns every active page, not just the first, so a test comparing it with a single page also
  // catches a second one left on.
  std::vector<int> ShownPages() const {
    std::vector<int> shown;
    for (std::size_t p = 0; p < select().panels.size(); ++p) {
      if (select().panels[p]->activeSelf()) shown.push_back(static_cast<int>(p));
    }
    return shown;
  }
  static int ShownStars(const std::vector<ObjectRef>& stars) {
    int n = 0;
    for (const ObjectRef& s : stars) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  ConfirmPanel& confirm() const { return Get<ConfirmPanel>(); }
};

// The page is the highest unlocked index divided by nine: index 8 gives 0, index 9 gives 1, index
// 40 gives 4 and index 170 gives 18.
TEST_F(LevelSelect, OpensOnThePageOfTheHighestUnlockedLevel) {
  struct Case {
    const char* what;
    std::vector<int> unlocked;
    int page;
  };
  const std::vector<Case> cases = {
      {"fresh progress", {0}, 0},
      {"level 9 is the last of page 0", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"level 10 opens page 1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
      {"a gap does not stop the walk", {0, 1, 2, 40}, 4},
      {"only the last level besides the first", {0, 170}, 18},
  };
  for (const Case& c : cases) {
    ReopenWith([&](SaveData& r) {
      // The record outlives the reload, so flags set by the previous case must be cleared or the
      // highest one would still decide the page.
      std::fill(r.isActive->begin(), r.isActive->end(), false);
      for (int i : c.unlocked) (*r.isActive)[static_cast<std::size_t>(i)] = true;
    });
    EXPECT_EQ(select().page, c.page) << c.what;
    EXPECT_EQ(ShownPages(), std::vector<int>{c.page}) << c.what;
  }
}

TEST_F(LevelSelect, PagingStopsAtBothEnds) {
  ASSERT_EQ(select().panels.size(), 19u);
  EXPECT_FALSE(Tap("PageLeft")) << "the level panel is hidden until it is opened";
  Tap("MenuGame");
  Tap("PlayGame");
  ASSERT_TRUE(Tap("PageLeft"));
  EXPECT_EQ(select().page, 0);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  // Eighteen presses lead from page 0 to page 18, the last of the 19 panels.
  for (int i = 0; i < 18; ++i) ASSERT_TRUE(Tap("PageRight"));
  EXPECT_EQ(select().page, 18);
  // The press is still taken at the end; it is the page number that stays put.
  ASSERT_TRUE(Tap("PageRight"));
  EXPECT_EQ(select().page, 18);
  EXPECT_EQ(ShownPages(), std::vector<int>{18});
  ASSERT_TRUE(Tap("PageLeft"));
  EXPECT_EQ(ShownPages(), std::vector<int>{17});
}

TEST_F(LevelSelect, TheArrowThatLeadsNowhereIsFaded) {
  Tap("MenuGame");
  Tap("PlayGame");
  // The arrows are read only after a frame has run, here and after each later change of page.
  runtime->Step();
  const auto alphaOf = [this](const char* name) {
    return runtime->FindByName(name)->Get<Image>()->color.a;
  };
  EXPECT_LT(alphaOf("PageLeft"), 255) << "first page";
  EXPECT_EQ(alphaOf("PageRight"), 255);
  Tap("PageRight");
  runtime->Step();
  EXPECT_EQ(alphaOf("PageLeft"), 255);
  // With the press above this makes 18, which reaches the last page.
  for (int i = 0; i < 17; ++i) Tap("PageRight");
  runtime->Step();
  EXPECT_EQ(alphaOf("PageLeft"), 255);
  EXPECT_LT(alphaOf("PageRight"), 255) << "last page";
}

TEST_F(LevelSelect, LockedLevelsShowTheLockedFaceNoNumberAndCannotBePressed) {
  LevelButton& first = ButtonFor(1);
  EXPECT_TRUE(first.isActive);
  EXPECT_EQ(first.buttonImage->picture, first.activeSprite);
  EXPECT_TRUE(first.myButton->interactable);
  EXPECT_TRUE(first.levelText->object().activeSelf());
  EXPECT_EQ(first.levelText->text, "1");
  EXPECT_EQ(ShownStars(first.stars), 0);
  // Levels 9 and 10 lie on either side of a page break and 171 is the very last, so the locked
  // look is checked on hidden pages too.
  for (int level : {2, 9, 10, 171}) {
    LevelButton& locked = ButtonFor(level);
    EXPECT_FALSE(locked.isActive) << level;
    EXPECT_EQ(locked.buttonImage->picture, locked.lockedSprite) << level;
    EXPECT_FALSE(locked.myButton->interactable) << level;
    EXPECT_FALSE(locked.levelText->object().activeSelf()) << level;
  }
  Tap("MenuGame");
  Tap("PlayGame");
  // Tap skips a button that is not interactable, so false here means level 2 offers nothing to
  // press.
  EXPECT_FALSE(Tap("ConfirmPanel", 2));
  EXPECT_FALSE(confirm().object().activeSelf());
  EXPECT_TRUE(Tap("ConfirmPanel", 1));
  EXPECT_TRUE(confirm().object().activeSelf());
}

// Entries 1 to 3 belong to levels 2 to 4: 2 stays 2, 7 is cut to 3 and -4 shows none. Level 1
// keeps its untouched zero.
TEST_F(LevelSelect, ButtonsShowEarnedStarsClampedToThree) {
  ReopenWith([](SaveData& r) {
    for (int i = 0; i < 5; ++i) (*r.isActive)[static_cast<std::size_t>(i)] = true;
    (*r.stars)[1] = 2;
    (*r.stars)[2] = 7;  // more than a level can earn
    (*r.stars)[3] = -4;
  });
  EXPECT_EQ(ShownStars(ButtonFor(1).stars), 0);
  EXPECT_EQ(ShownStars(ButtonFor(2).stars), 2);
  EXPECT_EQ(ShownStars(ButtonFor(3).stars), 3);
  EXPECT_EQ(ShownStars(ButtonFor(4).stars), 0);
}

// The same panel is filled twice, and the level with more stars comes first, so stars or texts
// left over from level 1 would show up under level 2.
TEST_F(LevelSelect, ConfirmPanelForAThreeStarThenAOneStarLevel) {
  ReopenWith([](SaveData& r) {
    (*r.isActive)[1] = true;
    (*r.stars)[0] = 3;
    (*r.highScores)[0] = 4520;
    (*r.stars)[1] = 1;
    (*r.highScores)[1] = 800;
  });
  Tap("MenuGame");
  Tap("PlayGame");
  ASSERT_TRUE(Tap("ConfirmPanel", 1));
  EXPECT_EQ(ShownStars(confirm().stars), 3);
  EXPECT_EQ(confirm().starText->text, "3/3");
  EXPECT_EQ(confirm().highScoreText->text, "4520");
  ASSERT_TRUE(Tap("Cancel"));
  EXPECT_FALSE(confirm().object().activeSelf());
  ASSERT_TRUE(Tap("ConfirmPanel", 2));
  EXPECT_EQ(ShownStars(confirm().stars), 1);
  // A count of one could be any star; this pins it to the first.
  EXPECT_TRUE(confirm().stars[0]->activeSelf());
  EXPECT_EQ(confirm().starText->text, "1/3");
  EXPECT_EQ(confirm().highScoreText->text, "800");
  EXPECT_EQ(confirm().titleText->text, "Level 2");
}

// Only entry 11 is added to the fresh record, so the milestone check has nothing to unlock and
// "Saved" is the only line logged after the clear.
TEST_F(LevelSelect, PlayOnLevelTwelveSavesWritesElevenAndLoadsTheLevelScene) {
  ReopenWith([](SaveData& r) { (*r.isActive)[11] = true; });
  Tap("MenuGame");
  Tap("PlayGame");
  runtime->log().Clear();
  ASSERT_TRUE(Tap("ConfirmPanel", 12));
  ASSERT_TRUE(Tap("Play"));
  EXPECT_EQ(runtime->preferences().GetInt("Current Level", -1), 11);
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Saved"});
  // Play only asks for the scene; the change is checked after the next frame.
  runtime->Step();
  EXPECT_EQ(runtime->activeScene(), "SampleScene");
}

TEST_F(LevelSelect, ShowingTheConfirmPanelAlwaysUnlocksTheFirstLevel) {
  (*record().isActive)[0] = false;
  // Called directly because the test is about the handler's effect on the record, whatever state
  // the button is in.
  ButtonFor(1).ConfirmPanel(1);
  EXPECT_TRUE((*record().isActive)[0]);
}

// Twelve unlock flags but three stars and scores: level 12 is entry 11, so it is open on page 1
// with nothing earned, while level 13 would be entry 12, past the end, and counts as locked.
TEST_F(LevelSelect, AShortRecordLocksTheLevelsItDoesNotHold) {
  ReopenWith([](SaveData& r) {
    r.isActive.emplace(12, true);
    r.stars.emplace(3, 3);
    r.highScores.emplace(3, 100);
  });
  EXPECT_EQ(select().page, 1);
  EXPECT_TRUE(ButtonFor(12).isActive);
  EXPECT_EQ(ShownStars(ButtonFor(12).stars), 0);
  EXPECT_FALSE(ButtonFor(13).isActive);
  ButtonFor(12).ConfirmPanel(12);
  EXPECT_EQ(confirm().starText->text, "0/3");
  EXPECT_EQ(confirm().highScoreText->text, "0");
}

TEST_F(LevelSelect, EveryLevelPressRunsTheMilestoneCheck) {
  ButtonFor(1).ConfirmPanel(1);
  EXPECT_TRUE(services->requests.empty()) << "only level 1 unlocked";

  ReopenWith([](SaveData& r) {
    (*r.isActive)[9] = true;
    (*r.isActive)[49] = true;
  });
  // Pressing level 1 is enough: the check goes by the unlock flags, here entries 9 and 49, and not
  // by the level pressed.
  ButtonFor(1).ConfirmPanel(1);
  EXPECT_EQ(services->requests, (std::vector<std::string>{"unlock achievement_level_10",
                                                          "unlock achievement_level_50"}));
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Unlocked level 10", "Unlocked level 50"}));
  ButtonFor(10).ConfirmPanel(10);
  // RecordingServices reports an id as unlocked once it has been asked for, so the second press
  // finds both done and the count stays at 2.
  EXPECT_EQ(services->requests.size(), 2u) << "already unlocked: skipped";
}

}  // namespace
}  // namespace m3::testing
