// The title screen's panels, settings, links, rate prompt, screenshot key and single survivor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "menus/DontDestroy.h"
#include "menus/GameStartManager.h"
#include "menus/Link.h"
#include "menus/RateManager.h"
#include "menus/ScreenCapture.h"
#include "menus/Settings.h"
#include "services/GameServicesPanel.h"
#include "tests/menus/MenuSceneFixture.h"

namespace m3::testing {
namespace {

// Works the title screen through its own buttons and checks the panels shown, the preferences and
// record written, and what the runtime was asked to do. Tap finds only buttons that are shown and
// enabled, so many tests press MenuGame first to bring up the panel that holds the button they
// want. Scene loads matter as much as presses, because the settings, the rate prompt and the
// screenshot counter must each carry their state across them.
class TitleScreen : public MenuScene {
 protected:
  // Lists the shown ones among four panels that replace each other. Panels that open on top, such
  // as RatePanel, are left out.
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> shown;
    for (const char* name : {"StartPanel", "MenuGamePanel", "LevelPanel", "SettingsPanel"}) {
      if (Named(name).activeSelf()) shown.push_back(name);
    }
    return shown;
  }
};

// Sets up its own runtime, since the start itself is under test: the log is read whole, and
// "Saved" must appear in it exactly once.
TEST(TitleScreenStart, OpeningTheMenuShowsOnlyTheStartPanelAndSaves) {
  auto runtime = MakeHeadlessRuntime();
  MenuSceneConfig config;
  config.gameServices = std::make_shared<RecordingServices>();
  RegisterMenuScene(*runtime, config);
  runtime->StartFirstScene("Splash");
  EXPECT_TRUE(runtime->FindByName("StartPanel")->activeSelf());
  for (const char* hidden : {"MenuGamePanel", "LevelPanel", "SettingsPanel", "RatePanel",
                             "GameServicesPanel", "ConfirmPanel", "SocialmediaPanel"}) {
    EXPECT_FALSE(runtime->FindByName(hidden)->activeSelf()) << hidden;
  }
  EXPECT_EQ(runtime->log().Count("Saved"), 1u);
}

TEST_F(TitleScreen, EachHandlerShowsExactlyOnePanelAndSaves) {
  struct Case {
    const char* handler;
    const char* shown;
  };
  // The order matters: each handler is tapped on the panel the row before it opened, so Home is
  // tried once from the levels and once from the settings.
  const std::vector<Case> cases = {{"MenuGame", "MenuGamePanel"},
                                   {"PlayGame", "LevelPanel"},
                                   {"Home", "MenuGamePanel"},
                                   {"Settings", "SettingsPanel"},
                                   {"Home", "MenuGamePanel"}};
  for (const Case& c : cases) {
    // Cleared for each handler, so the single "Saved" expected below belongs to this press.
    runtime->log().Clear();
    ASSERT_TRUE(Tap(c.handler)) << c.handler;
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{c.shown}) << c.handler;
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Saved"}) << c.handler;
  }
}

TEST_F(TitleScreen, QuitAsksToQuitLogsAndThenSaves) {
  Tap("MenuGame");
  // Drops the line saved by MenuGame, leaving just those of Quit, whose order is checked.
  runtime->log().Clear();
  ASSERT_TRUE(Tap("Quit"));
  EXPECT_TRUE(runtime->system().quitRequested);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Quit Game", "Saved"}));
}

TEST_F(TitleScreen, TheSliderShowsTheSavedVolumeAndWritesItBackWhileTheScreenIsUp) {
  ReopenWith([](SaveData& r) { r.volumeMusicBackground = 0.8f; });
  Slider& slider = *Named("MusicVolume").Get<Slider>();
  EXPECT_FLOAT_EQ(slider.value, 0.8f);
  slider.SetValue(0.25f);
  // A frame passes with the slider at 0.25 and the settings hidden, and the record must keep 0.8.
  // Only a frame with the screen up copies the value over.
  runtime->Step();
  EXPECT_FLOAT_EQ(record().volumeMusicBackground, 0.8f) << "settings screen not up yet";
  Tap("MenuGame");
  Tap("Settings");
  runtime->Step();
  EXPECT_FLOAT_EQ(record().volumeMusicBackground, 0.25f);
}

TEST_F(TitleScreen, ASavedVolumeOutsideTheSliderIsReportedAndReplaced) {
  struct Case {
    float saved;
    float used;
    const char* warning;
  };
  // Numbers out of range go to the nearer end, so 3 becomes 1 and -1 becomes 0. NaN has no nearer
  // end, so it falls back to 0.5.
  const std::vector<Case> cases = {
      {std::nanf(""), 0.5f,
       "Settings: the saved music volume nan is not a volume from 0 to 1; using 0.500000"},
      {3.0f, 1.0f,
       "Settings: the saved music volume 3.000000 is not a volume from 0 to 1; using 1.000000"},
      {-1.0f, 0.0f,
       "Settings: the saved music volume -1.000000 is not a volume from 0 to 1; using 0.000000"},
  };
  for (const Case& c : cases) {
    record().volumeMusicBackground = c.saved;
    runtime->log().Clear();
    // Loads the scene by hand because ReopenWith clears the log after its frame, which would drop
    // the warning this test looks for.
    runtime->LoadScene("Splash");
    runtime->Step();
    EXPECT_TRUE(runtime->log().Contains(c.warning)) << c.saved;
    EXPECT_FLOAT_EQ(Named("MusicVolume").Get<Slider>()->value, c.used);
    // The record is corrected along with the slider, so the odd value does not survive to the next
    // start.
    EXPECT_FLOAT_EQ(record().volumeMusicBackground, c.used);
  }
}

TEST_F(TitleScreen, LinksOpenOnlyTheirConfiguredAddresses) {
  Tap("MenuGame");
  EXPECT_FALSE(Tap("Facebook")) << "the link panel opens first";
  ASSERT_TRUE(Tap("OpenSocialmedia"));
  // A default WebLinks holds the addresses the scene was set up with, so the test compares against
  // them without repeating any.
  const WebLinks links;
  for (const char* handler : {"Facebook", "Instagram", "Twitter", "Website", "MagazinPlay"}) {
    ASSERT_TRUE(Tap(handler)) << handler;
  }
  EXPECT_EQ(runtime->system().openedLinks,
            (std::vector<std::string>{links.facebook, links.instagram, links.twitter, links.website,
                                      links.store}));
  // The same handler toggles the panel, so this second press closes it.
  ASSERT_TRUE(Tap("OpenSocialmedia"));
  EXPECT_FALSE(Named("SocialmediaPanel").activeSelf());
}

TEST_F(TitleScreen, BadAddressesAreRefusedWithAWarning) {
  Link& link = Get<Link>();
  struct Case {
    std::string url;
    const char* warning;
  };
  // An empty address gets a message of its own. The other three fail as web addresses: a scheme
  // that is not for the web, no host after the scheme, and a space inside.
  const std::vector<Case> cases = {
      {"", "Link: no address is set for Facebook; nothing opened"},
      {"file:///etc/passwd",
       "Link: the address set for Facebook is not a web address (\"file:///etc/passwd\"); "
       "nothing opened"},
      {"https://",
       "Link: the address set for Facebook is not a web address (\"https://\"); "
       "nothing opened"},
      {"https://a.example/x y",
       "Link: the address set for Facebook is not a web address "
       "(\"https://a.example/x y\"); nothing opened"},
  };
  for (const Case& c : cases) {
    runtime->log().Clear();
    // Changes the live component and calls it directly, so no scene load is needed between cases.
    link.links.facebook = c.url;
    link.Facebook();
    // Comparing the whole log shows that each refusal gives exactly one line.
    EXPECT_EQ(LogTexts(), std::vector<std::string>{c.warning}) << c.url;
  }
  EXPECT_TRUE(runtime->system().openedLinks.empty());
  link.socialmediaPanel = {};
  link.OpenSocialmedia();  // nothing to toggle, nothing happens
}

// A rate prompt whose object first starts after its button was pressed, the one case in which
// the prompt counts.
struct RateCase {
  // No value means the key is absent from the preferences, as on a first visit.
  std::optional<int> gamesPlayed;
  std::optional<int> rated;
  int stored;
  bool shown;
};

// A start after a press adds one to GamesPlayed: 2 becomes 3 and an absent count becomes 1. From 3
// the prompt shows and the count returns to 0. The largest int must end the same way, without one
// being added to it.
TEST_F(TitleScreen, TheRatePromptCountsOnlyStartsAfterAPress) {
  const std::vector<RateCase> cases = {
      {3, std::nullopt, 0, true},  // the fourth counted start shows it and starts again
      {2, std::nullopt, 3, false},
      {std::nullopt, std::nullopt, 1, false},
      {3, 1, 3, false},                                          // rated: never counted again
      {std::numeric_limits<int>::max(), std::nullopt, 0, true},  // a damaged store
  };
  for (const RateCase& c : cases) {
    Preferences& prefs = runtime->preferences();
    // The cases share one set of preferences, so both keys are removed before the ones this case
    // needs are written.
    prefs.DeleteKey("GamesPlayed");
    prefs.DeleteKey("Rated");
    if (c.gamesPlayed) prefs.SetInt("GamesPlayed", *c.gamesPlayed);
    if (c.rated) prefs.SetInt("Rated", *c.rated);
    Object& panel = runtime->CreateEmpty("prompt");
    panel.SetActive(false);
    auto& rate = runtime->CreateEmpty("rate").Add<RateManager>();
    rate.ratePanel = panel.ref();
    // The press has to come before the Step below, because the new component starts in that frame
    // and counts only if it was already pressed.
    rate.PressBtn();  // no menu panels set: this press shows nothing
    EXPECT_FALSE(panel.activeSelf());
    runtime->Step();
    EXPECT_EQ(prefs.GetInt("GamesPlayed", -1), c.stored) << c.gamesPlayed.value_or(-1);
    EXPECT_EQ(panel.activeSelf(), c.shown) << c.gamesPlayed.value_or(-1);
  }
}

TEST_F(TitleScreen, AnOddStoredCountIsReported) {
  runtime->preferences().SetInt("GamesPlayed", -4);
  // As with the volume warning, ReopenWith would clear the log before it could be read.
  runtime->LoadScene("Splash");
  runtime->Step();
  EXPECT_TRUE(runtime->log().Contains("Preference \"GamesPlayed\" holds -4, outside 0 to 3"));
}

TEST_F(TitleScreen, AStartBeforeAnyPressCountsNothing) {
  // One more counted start would show the prompt, so an uncounted one is easy to tell: the value
  // stays at 3 and the panel stays hidden.
  runtime->preferences().SetInt("GamesPlayed", 3);
  ReopenWith([](SaveData&) {});
  EXPECT_EQ(runtime->preferences().GetInt("GamesPlayed"), 3);
  EXPECT_FALSE(Named("RatePanel").activeSelf());
}

TEST_F(TitleScreen, RatingOpensTheStorePageAndThePromptNeverShowsAgain) {
  Tap("MenuGame");
  ASSERT_TRUE(Tap("PressBtn"));
  EXPECT_TRUE(Named("RatePanel").activeSelf());
  // Later hides the prompt without marking it as rated, which is why the next press shows it
  // again.
  ASSERT_TRUE(Tap("LaterBtn"));
  EXPECT_FALSE(Named("RatePanel").activeSelf());
  ASSERT_TRUE(Tap("PressBtn"));
  ASSERT_TRUE(Tap("RateBtn"));
  EXPECT_FALSE(Named("RatePanel").activeSelf());
  EXPECT_EQ(runtime->preferences().GetInt("Rated"), 1);
  EXPECT_EQ(runtime->system().openedLinks, std::vector<std::string>{WebLinks{}.store});
  // The button still takes the press after rating; only the prompt stays away.
  ASSERT_TRUE(Tap("PressBtn"));
  EXPECT_FALSE(Named("RatePanel").activeSelf());
  // A later visit reads "Rated" back.
  ReopenWith([](SaveData&) {});
  Tap("MenuGame");
  Tap("PressBtn");
  EXPECT_FALSE(Named("RatePanel").activeSelf());
}

// The numbers run on from 0 and 1 to 2 across the reload, so the counter must live in an object
// that is kept.
TEST_F(TitleScreen, TheScreenshotKeyNumbersItsFilesAndSurvivesSceneLoads) {
  for (int i = 0; i < 2; ++i) {
    runtime->QueueKey("k");
    runtime->Step();
  }
  ReopenWith([](SaveData&) {});
  runtime->Step();
  runtime->QueueKey("k");
  runtime->Step();
  EXPECT_EQ(runtime->system().screenshots,
            (std::vector<std::string>{"Screenshot_0", "Screenshot_1", "Screenshot_2"}));
  // ReopenWith cleared the log, so only the third shot's line is left.
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Screenshot_2"});
  // The reloaded scene must not leave a second copy beside the kept one, or a single key press
  // would be answered twice.
  EXPECT_EQ(runtime->FindAll<ScreenCapture>().size(), 1u);
  EXPECT_EQ(runtime->FindAll<DontDestroy>().size(), 1u);
}

TEST_F(TitleScreen, TheServicesPanelShowsWhatTheClientHolds) {
  // Set before the panel is opened, so the labels have to reflect what the client reports and not
  // an unlock made in this run.
  services->reportedUnlocked.insert("achievement_level_50");
  Tap("MenuGame");
  ASSERT_TRUE(Tap("OpenGameServices"));
  EXPECT_EQ(Named("Achievement 10").Get<Label>()->text, "Level 10: locked");
  EXPECT_EQ(Named("Achievement 50").Get<Label>()->text, "Level 50: unlocked");
  // No score has been submitted to the client, and the label says so in words.
  EXPECT_EQ(Named("Best score").Get<Label>()->text, "Best total score: none");
  ASSERT_TRUE(Tap("CloseGameServices"));
  EXPECT_FALSE(Named("GameServicesPanel").activeSelf());
}

}  // namespace
}  // namespace m3::testing
