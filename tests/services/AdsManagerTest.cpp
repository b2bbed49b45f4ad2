// The plain advert presenter: its coin toss and its log lines.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"
#include "services/AdsManager.h"
#include "services/LocalAdvertService.h"

namespace m3 {
namespace {

// Runs AdsManager in a headless runtime against the local advert service, with scripted random
// draws deciding its coin toss. The members are initialised in the order they are declared, so the
// runtime exists before the service is made from it. Tests script outcomes on the service, call
// the manager's display methods and step a frame so that the outcome is delivered and logged.
struct Presenter {
  std::unique_ptr<Runtime> runtime = MakeHeadlessRuntime();
  std::shared_ptr<LocalAdvertService> service = MakeLocalAdvertService(*runtime);
  AdsManager* ads = nullptr;

  // The scripted draws are set before the scene starts, so the manager cannot meet any other
  // source of chance.
  explicit Presenter(std::vector<std::int64_t> draws = {}) {
    runtime->SetRandom(std::make_unique<ScriptedRandom>(std::move(draws)));
    runtime->RegisterScene("Splash", [this](Runtime& rt) {
      rt.CreateEmpty("Ads").Add<AdsManager>(service, AdvertSettings{"id-42", true});
    });
    runtime->StartFirstScene("Splash");
    ads = runtime->Find<AdsManager>();
  }
};

TEST(AdsManager, StartRegistersAndInitialisesWithItsSettings) {
  Presenter p;
  EXPECT_TRUE(p.service->initialized());
  EXPECT_EQ(p.service->gameId(), "id-42");
  EXPECT_TRUE(p.service->testMode());
  EXPECT_EQ(p.ads->myPlacementId, "rewardedVideo");
}

TEST(AdsManager, DisplayVideoADShowsTheRewardedVideoForEvenDrawsOnly) {
  // One draw is used by each call, so draw n belongs to round n.
  Presenter p({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  for (int draw = 0; draw < 10; ++draw) {
    // Scripted in odd rounds too, where no advert takes it. The leftovers do no harm because every
    // one of them is Skipped.
    p.service->ScriptOutcome(AdvertOutcome::Skipped);
    const int before = p.service->shown();
    p.ads->DisplayVideoAD();
    EXPECT_EQ(p.service->shown() - before, draw % 2 == 0 ? 1 : 0) << "draw " << draw;
    if (draw % 2 == 0) {
      EXPECT_EQ(p.service->lastPlacement(), "rewardedVideo");
    }
    p.runtime->Step();
  }
  EXPECT_EQ(p.service->shown(), 5);
  // Draws 0, 2, 4, 6 and 8 show a video, which gives five log lines for ten presses.
  EXPECT_EQ(p.runtime->log().Count("You don't get a reward!"), 5u);
}

TEST(AdsManager, EachOutcomeIsOnlyLogged) {
  Presenter p;
  // Outcomes are used up in the order they are scripted, one for each advert shown.
  p.service->ScriptOutcome(AdvertOutcome::Failed);
  p.service->ScriptOutcome(AdvertOutcome::Skipped);
  p.service->ScriptOutcome(AdvertOutcome::Finished);
  for (int i = 0; i < 3; ++i) {
    p.ads->DisplayInterstitialAD();
    p.runtime->Step();
  }
  std::vector<std::string> lines;
  for (const auto& line : p.runtime->log().lines()) {
    // Even the reward is logged as a warning.
    EXPECT_EQ(line.level, Log::Level::Warning);
    lines.push_back(line.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"The ad did not finish due to an error.",
                                             "You don't get a reward!", "You get a reward!"}));
  EXPECT_EQ(p.service->lastPlacement(), "video") << "the interstitial uses the default placement";
}

TEST(AdsManager, WithoutAServiceItSaysSoAndButtonsDoNothing) {
  auto rt = MakeHeadlessRuntime();
  // A draw of 0 is even and would show a video, so the silence comes from the missing service and
  // not from the toss.
  rt->SetRandom(std::make_unique<ScriptedRandom>(std::vector<std::int64_t>{0}));
  rt->RegisterScene("S", [](Runtime& r) { r.CreateEmpty("Ads").Add<AdsManager>(nullptr); });
  rt->StartFirstScene("S");
  auto* ads = rt->Find<AdsManager>();
  ads->DisplayVideoAD();
  ads->DisplayInterstitialAD();
  rt->Step();
  // The single line covers the start and both presses, so the presses add nothing.
  ASSERT_EQ(rt->log().lines().size(), 1u);
  EXPECT_EQ(rt->log().lines()[0].text, "'Ads' has no advertising service: adverts are off");
}

}  // namespace
}  // namespace m3
