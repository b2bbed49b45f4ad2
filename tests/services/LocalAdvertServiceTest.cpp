// The stand-in advertising service: its panel, its scripted and failing modes, and when its
// events arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/headless/HeadlessRuntime.h"
#include "services/AdvertPanel.h"
#include "services/LocalAdvertService.h"

namespace m3 {
namespace {

// Writes down every event with the frame it arrived in.
struct Recorder : Component, AdvertListener {
  std::vector<std::string> events;
  // Every recorder's events, kept outside the components so a gone one's can be checked.
  static inline std::vector<std::string> everyone;
  // Adds the frame number after an @, so "skipped video@12" is a skip that arrived in frame 12.
  // The same text goes to both lists, and the shared one outlives this component.
  void Note(const std::string& what) {
    events.push_back(what + "@" + std::to_string(runtime().frame()));
    everyone.push_back(events.back());
  }
  void OnAdvertReady(const std::string& p) override { Note("ready " + p); }
  // The message is dropped, so tests depend on an error arriving and not on its wording.
  void OnAdvertError(const std::string&) override { Note("error"); }
  void OnAdvertStarted(const std::string& p) override { Note("started " + p); }
  void OnAdvertFinished(const std::string& p, AdvertOutcome outcome) override {
    // Indexed by the outcome's number, so the names must stay in the order of the AdvertOutcome
    // values.
    const char* names[] = {"failed", "skipped", "finished"};
    Note(std::string(names[static_cast<int>(outcome)]) + " " + p);
  }
};

// SetUp leaves an initialised service, one listener and frame 1 behind, so the first Step in a
// test is frame 2. That is where the frame numbers in the expected events come from.
class LocalAdvertServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = MakeHeadlessRuntime();
    service = MakeLocalAdvertService(*runtime, {.videoSeconds = 2.0f});
    runtime->RegisterScene("Level",
                           [](Runtime& rt) { rt.CreateEmpty("listener").Add<Recorder>(); });
    runtime->RegisterScene("Other", [](Runtime&) {});
    runtime->StartFirstScene("Level");
    recorder = runtime->Find<Recorder>();
    // The service is given a reference tied to the component and not a bare pointer, which is what
    // lets a listener leave with its scene.
    service->AddListener(recorder->RefTo<AdvertListener>(recorder));
    service->Initialize("game", true);
    runtime->Step();  // the ready event
    recorder->events.clear();
  }
  // Finds the button by its handler name among all buttons in the runtime, and returns null when
  // no panel with one is up.
  Button* SkipButton() const {
    for (Button* b : runtime->FindAll<Button>()) {
      if (b->handler == LocalAdvertService::kSkipHandler) return b;
    }
    return nullptr;
  }
  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<LocalAdvertService> service;
  Recorder* recorder = nullptr;
};

TEST_F(LocalAdvertServiceTest, ScriptedOutcomeArrivesInTheInputPhaseOfTheNextFrame) {
  service->ScriptOutcome(AdvertOutcome::Skipped);
  service->ScriptOutcome(AdvertOutcome::Finished);
  runtime->Steps(2);
  // Asked for in frame 3, so both events carry @4. The second request, made after that frame,
  // gives @5.
  service->Show("rewardedVideo");  // during frame 3's play, as a button handler would
  EXPECT_TRUE(recorder->events.empty());
  EXPECT_EQ(service->panel(), nullptr) << "a scripted advert shows nothing";
  runtime->Step();
  service->Show("rewardedVideo");
  runtime->Step();
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"started rewardedVideo@4", "skipped rewardedVideo@4",
                                      "started rewardedVideo@5", "finished rewardedVideo@5"}));
}

TEST_F(LocalAdvertServiceTest, PanelCountsTheVideoDownAndReportsFinishedAfterItCloses) {
  service->Show("rewardedVideo");
  // The reference turns false once the panel is destroyed, so the loop below can watch for its
  // closing without touching a dead object.
  ObjectRef panel = service->panel()->ref();
  ASSERT_TRUE(panel);
  runtime->Step();  // the panel starts and plays its first frame
  auto* player = panel->Get<AdvertPlayer>();
  // The label rounds up: a frame into the video, just under two seconds are left and it still
  // reads 2.
  EXPECT_EQ(player->countdown->text, "2");
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"started rewardedVideo@2"}));
  runtime->Steps(60);
  EXPECT_EQ(player->countdown->text, "1");
  // After 61 frames of about 120 the bar is near one half; the looser bound leaves room for
  // rounding.
  EXPECT_GT(player->progress->fillAmount, 0.45f);
  // Two seconds of play: the panel closes in the frame its float countdown runs out, and the
  // outcome arrives in the next one.
  int steps = 61;
  // The count starts at 61 for the frames already run, and the limit of 200 ends the loop if the
  // panel never closes.
  while (panel && steps < 200) {
    runtime->Step();
    ++steps;
    if (panel) {
      EXPECT_EQ(recorder->events.size(), 1u);
    }
  }
  // Two seconds at 60 frames a second is 120 frames. One more is allowed because the summed float
  // frame times may leave a tiny rest.
  EXPECT_GE(steps, 120);
  EXPECT_LE(steps, 121);
  const std::int64_t closed = runtime->frame();
  EXPECT_EQ(recorder->events.size(), 1u) << "the outcome is queued for the next frame";
  runtime->Step();
  EXPECT_EQ(recorder->events.back(), "finished rewardedVideo@" + std::to_string(closed + 1));
}

TEST_F(LocalAdvertServiceTest, SkipButtonEndsTheVideoAsSkippedOnce) {
  service->Show();
  runtime->Steps(10);
  Button* skip = SkipButton();
  ASSERT_NE(skip, nullptr);
  // Both clicks land between frames 11 and 12, before the panel can go, yet only one outcome may
  // follow.
  skip->Click();
  skip->Click();
  // Far longer than the two-second video, so a late finished event or a second skip would show up
  // in the list.
  runtime->Steps(200);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"started video@2", "skipped video@12"}));
  EXPECT_EQ(service->panel(), nullptr);
}

TEST_F(LocalAdvertServiceTest, FailingAndUninitialisedRequestsReportAnErrorAndAFailedFinish) {
  service->SetFailing(true);
  service->Show("rewardedVideo");
  runtime->Step();
  // A failing request sends two events in the same frame, the error first, so a listener waiting
  // for a finish still gets one.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"error@2", "failed rewardedVideo@2"}));

  auto fresh = MakeLocalAdvertService(*runtime);
  // The same recorder now listens to a service that was never initialised, and the cleared list
  // keeps its events apart from the first service's.
  fresh->AddListener(recorder->RefTo<AdvertListener>(recorder));
  recorder->events.clear();
  fresh->Show("rewardedVideo");
  runtime->Step();
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"error@3", "failed rewardedVideo@3"}));
  EXPECT_EQ(fresh->shown(), 0);
}

TEST_F(LocalAdvertServiceTest, ASecondRequestWhileOneIsShowingIsRefused) {
  service->Show("rewardedVideo");
  service->Show("rewardedVideo");
  runtime->Step();
  EXPECT_EQ(service->shown(), 1);
  // The refused request gives an error but no failed finish, and the first advert goes on, so
  // shown stays at 1.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"started rewardedVideo@2", "error@2"}));
}

TEST_F(LocalAdvertServiceTest, NoEventReachesAListenerWhoseSceneHasGone) {
  service->ScriptOutcome(AdvertOutcome::Finished);
  service->Show("rewardedVideo");
  runtime->LoadScene("Other");
  // The list is static and still holds events from SetUp and from other tests. It must be read in
  // place of recorder, whose component goes with the scene.
  Recorder::everyone.clear();
  runtime->Steps(3);  // the load frame, then the frame the queued events are delivered in
  EXPECT_EQ(runtime->Find<Recorder>(), nullptr);
  EXPECT_TRUE(Recorder::everyone.empty());
  // A listener of the new scene hears later adverts.
  Object& next = runtime->CreateEmpty("listener");
  auto& fresh = next.Add<Recorder>();
  service->AddListener(fresh.RefTo<AdvertListener>(&fresh));
  service->ScriptOutcome(AdvertOutcome::Finished);
  service->Show("rewardedVideo");
  runtime->Step();
  // Started and finished: the service still works after its first listener has gone.
  EXPECT_EQ(fresh.events.size(), 2u);
}

TEST_F(LocalAdvertServiceTest, ALeftSceneTakesItsPanelAndTheServiceCanShowAgain) {
  service->Show("rewardedVideo");
  runtime->LoadScene("Other");
  runtime->Step();
  // The panel belongs to the scene, and the service must notice its loss; otherwise it would
  // refuse the next request as if a video were still showing.
  EXPECT_EQ(service->panel(), nullptr);
  service->ScriptOutcome(AdvertOutcome::Finished);
  service->Show("rewardedVideo");
  EXPECT_EQ(service->shown(), 2);
}

}  // namespace
}  // namespace m3
