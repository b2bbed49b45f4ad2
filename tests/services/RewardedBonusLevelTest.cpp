// The rewarded bonus in whole levels: a moves level lost and reopened through the advert button,
// and the documented scenario of a timed level played through the scenario runner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/EndGameManager.h"
#include "harness/ScenarioRun.h"
#include "platform/Widgets.h"
#include "services/AdsManagerBonus.h"
#include "services/LocalAdvertService.h"
#include "tests/support/TextBoard.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

// Runs the first button whose handler matches. The click is only queued, so step the runtime after
// a Tap before checking its effect. FAIL leaves this helper alone, not the calling test, which
// goes on after a missing button.
void Tap(Runtime& runtime, const std::string& handler) {
  for (Button* button : runtime.FindAll<Button>()) {
    if (button->handler == handler) {
      runtime.QueueAction([button] { button->Click(); });
      return;
    }
  }
  FAIL() << "no button " << handler;
}

// A moves level lost on its only move.
std::unique_ptr<TextBoard> LostLevel() {
  TextBoardOptions options;
  options.requirements = {GameType::Moves, 1};
  // Fifty pieces cannot be collected in the single move allowed, so the swipe below is bound to
  // lose.
  options.goals = {{50, 0, "", "A"}};
  auto text = std::make_unique<TextBoard>(std::vector<std::string>{"A B W D", "B A A E", "D E B W"},
                                          options);
  text->Swipe(0, 1, "up");  // the middle row reads A A A E, far from the goal
  // The callers expect the loss to be settled on return, so the clearing and the end of the level
  // get four seconds to play out.
  text->StepSeconds(4.0);
  return text;
}

TEST(RewardedBonusLevel, LosingTheLastMoveThenWatchingTheVideoGivesTenMovesToPlay) {
  auto level = LostLevel();
  TextBoard& text = *level;
  Runtime& rt = text.runtime();
  const EndGameManager& ending = *rt.Find<EndGameManager>();
  ASSERT_EQ(ending.winOrLose, 2);
  ASSERT_EQ(text.board().currentState, GameState::pause);
  AdsManagerBonus& bonus = *rt.Find<AdsManagerBonus>();
  ASSERT_TRUE(bonus.AdsButton->object().activeInHierarchy()) << "offered on the lose panel";

  // ScriptOutcome is called on the concrete service, hence the cast; the assertion stops the test
  // before a null pointer is used.
  auto* service = dynamic_cast<LocalAdvertService*>(bonus.service());
  ASSERT_NE(service, nullptr);
  // Set before the tap, so the advert request finds its outcome waiting and two steps are enough,
  // where the next test plays the video for seconds.
  service->ScriptOutcome(AdvertOutcome::Finished);
  Tap(rt, "DisplayVideoADS");
  text.Step(2);
  EXPECT_EQ(ending.currentCounterValue, 10);
  EXPECT_EQ(ending.counter->text, "10");
  EXPECT_FALSE(ending.tryAgainPanel->activeInHierarchy());
  // activeSelf asks about the button's own switch. activeInHierarchy would also be false merely
  // because the panel around it is hidden.
  EXPECT_FALSE(bonus.AdsButton->object().activeSelf());
  EXPECT_EQ(text.board().currentState, GameState::move);
  text.Swipe(2, 0, "up");
  EXPECT_EQ(text.board().currentState, GameState::wait) << "the board takes moves again";
}

TEST(RewardedBonusLevel, TheStandInsVideoPlayedToItsEndGrantsTheBonusAndSkippingItDoesNot) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    // A new lost level for each pass, since a granted bonus changes the ending and would spoil the
    // second case.
    auto text = LostLevel();
    Runtime& rt = text->runtime();
    Tap(rt, "DisplayVideoADS");
    text->Step();
    ASSERT_NE(rt.FindByName(LocalAdvertService::kPanelName), nullptr);
    if (skip) {
      text->Step(60);
      Tap(rt, LocalAdvertService::kSkipHandler);
    }
    // Long enough for an unskipped video to end by itself; after a skip the same wait shows that
    // no late reward arrives.
    text->StepSeconds(5.5);
    EXPECT_EQ(rt.FindByName(LocalAdvertService::kPanelName), nullptr);
    const EndGameManager& ending = *rt.Find<EndGameManager>();
    EXPECT_EQ(ending.currentCounterValue, skip ? 0 : 10);
    EXPECT_EQ(ending.winOrLose, skip ? 2 : 0);
    EXPECT_TRUE(rt.log().Contains(skip ? "You don't get a reward!" : "You get a reward!"));
  }
}

TEST(RewardedBonusLevel, TimedLevelScenarioSkipsWatchesPausesAndLosesAgain) {
  const Scenario scenario =
      ReadScenarioFile(std::string(MATCH3_SOURCE_DIR) + "/docs/examples/rewarded-bonus.json");
  ScenarioRun run(scenario);
  std::vector<ordered_json> shots;
  run.Play([&](const ordered_json& shot) { shots.push_back(shot); });
  // Fatal, because the fixed indexes up to shots[6] below depend on the scenario taking exactly
  // seven shots, in this order.
  ASSERT_EQ(shots.size(), 7u);
  auto has = [](const ordered_json& shot, const std::string& line) {
    for (const auto& l : shot["log"]) {
      if (l == line) return true;
    }
    return false;
  };
  const ordered_json& lost = shots[0];
  EXPECT_EQ(lost["winOrLose"], 2);
  EXPECT_EQ(lost["adsButton"], true);

  const ordered_json& skipped = shots[1];
  EXPECT_TRUE(has(skipped, "You don't get a reward!"));
  EXPECT_EQ(skipped["winOrLose"], 2);
  EXPECT_EQ(skipped["panels"]["lose"], true);

  const ordered_json& watched = shots[2];
  // This level counts seconds, so the bonus is 30 here, against 10 in the moves level above.
  EXPECT_EQ(watched["counter"], 30);
  EXPECT_EQ(watched["currentState"], "move");
  EXPECT_EQ(watched["panels"]["lose"], false);
  EXPECT_EQ(watched["adsButton"], false);
  EXPECT_TRUE(has(watched, "You get a reward!"));

  EXPECT_LT(shots[3]["counter"].get<int>(), 30) << "the seconds run at once";
  EXPECT_EQ(shots[4]["panels"]["pause"], true);
  EXPECT_EQ(shots[4]["currentState"], "pause");
  EXPECT_EQ(shots[5]["currentState"], "move");
  EXPECT_EQ(shots[5]["sound"], 0);

  const ordered_json& again = shots[6];
  EXPECT_EQ(again["winOrLose"], 2);
  EXPECT_EQ(again["panels"]["lose"], true);
  // The second loss comes after a bonus was already used, and the button is not offered again.
  EXPECT_EQ(again["adsButton"], false);
}

}  // namespace
}  // namespace m3
