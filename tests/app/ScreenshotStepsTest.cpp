// The steps a screenshot run takes before its picture.
#include <gtest/gtest.h>

#include "app/scenes/MenuScene.h"
#include "app/window/GameOptions.h"
#include "app/window/ScreenshotSteps.h"
#include "platform/headless/HeadlessRuntime.h"
#include "services/LocalGameServicesClient.h"

namespace m3 {
namespace {

TEST(ScreenshotSteps, EachKindParsesAndAnythingElseIsRefusedNamingTheStep) {
  using K = ScreenshotStep::Kind;
  struct Good {
    const char* text;
    K kind;
  };
  // One well-formed text for each kind, with tap shown both with and without its trailing number.
  for (const Good& g : std::vector<Good>{{"tap:MenuGame", K::Tap},
                                         {"tap:ConfirmPanel:12", K::Tap},
                                         {"swipe:3,4,left", K::Swipe},
                                         {"key:k", K::Key},
                                         {"wait:0.5", K::Wait},
                                         {"frames:30", K::Frames}}) {
    ScreenshotStep step;
    std::string error;
    ASSERT_TRUE(ParseScreenshotStep(g.text, step, error)) << g.text << ": " << error;
    EXPECT_EQ(step.kind, g.kind) << g.text;
  }
  ScreenshotStep step;
  std::string error;
  // The part after the second colon goes to arg as a number, and text keeps only the name before
  // it.
  ASSERT_TRUE(ParseScreenshotStep("tap:ConfirmPanel:12", step, error));
  EXPECT_EQ(step.text, "ConfirmPanel");
  EXPECT_EQ(step.arg, 12);
  // Each text breaks in its own way: a missing name or key, an argument that is not a number, a
  // swipe without a direction or with an unknown one, a negative or not-a-number wait, a bad frame
  // count, and an unknown kind.
  for (const char* bad : {"tap:", "tap:X:y", "swipe:1,2", "swipe:1,2,sideways", "wait:-1",
                          "wait:nan", "frames:x", "frames:-3", "jump:1", "key:"}) {
    ScreenshotStep ignored;
    EXPECT_FALSE(ParseScreenshotStep(bad, ignored, error)) << bad;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the error for jump:1 must begin with "--step jump:1:", and the wording after that is left
    // open.
    EXPECT_EQ(error.rfind(std::string("--step ") + bad + ":", 0), 0u) << error;
  }
  GameOptions options;
  EXPECT_FALSE(ParseGameOptions({"--step", "frames:1"}, options, error));
  EXPECT_EQ(error, "--step goes with --screenshot FILE");
  GameOptions picture;
  EXPECT_TRUE(
      ParseGameOptions({"--screenshot", "a.png", "--step", "tap:MenuGame"}, picture, error));
  EXPECT_EQ(picture.steps.size(), 1u);
}

TEST(ScreenshotSteps, TapsReachAnyScreenOfTheMenuAndAMissingButtonIsAnError) {
  auto runtime = MakeHeadlessRuntime();
  MenuSceneConfig config;
  config.progressInMemory = true;
  // A default-constructed client has no file, so the run leaves no game-services record on disk.
  config.gameServices = std::make_shared<LocalGameServicesClient>();
  RegisterMenuScene(*runtime, config);
  runtime->StartFirstScene("Splash");
  std::vector<ScreenshotStep> steps;
  std::string error;
  for (const char* text : {"tap:MenuGame", "tap:PlayGame", "tap:ConfirmPanel:1", "wait:0.5"}) {
    ScreenshotStep step;
    ASSERT_TRUE(ParseScreenshotStep(text, step, error));
    steps.push_back(step);
  }
  int frames = 0;
  // The steps advance the game only through the callback, which lets the test count the frames
  // they ask for.
  ASSERT_TRUE(RunScreenshotSteps(
      *runtime, steps,
      [&] {
        runtime->Step();
        ++frames;
      },
      error))
      << error;
  // One frame for each of the three taps, then half a second of waiting at 60 frames a second: 33
  // in all.
  EXPECT_EQ(frames, 3 + 30);
  EXPECT_TRUE(runtime->FindByName("ConfirmPanel")->activeSelf());

  // Continues in the runtime the earlier steps left, with the confirm panel still open, so what
  // fails is the button numbered 2 and not a closed panel. The message gives the handler's name
  // without that number.
  ScreenshotStep locked;
  ASSERT_TRUE(ParseScreenshotStep("tap:ConfirmPanel:2", locked, error));
  EXPECT_FALSE(RunScreenshotSteps(
      *runtime, {locked}, [&] { runtime->Step(); }, error));
  EXPECT_EQ(error, "--step tap:ConfirmPanel: no shown, enabled button with that handler");
}

}  // namespace
}  // namespace m3
