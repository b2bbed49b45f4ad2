// The rewarded bonus: a lost level reopened by a fully watched video, and everything that must
// leave it lost.
#include <gtest/gtest.h>

#include "app/scenes/LevelExtras.h"
#include "app/scenes/LevelWiring.h"
#include "board/Board.h"
#include "flow/AlertPanelController.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"
#include "progress/GameData.h"
#include "services/AdsManagerBonus.h"
#include "services/LocalAdvertService.h"

namespace m3 {
namespace {

// Plays a small level scene up to a loss, runs a scripted advert and checks what the bonus
// changed. Build makes the runtime, service and scene and must come first, since it fills the
// pointers the other helpers use. Lose writes the lost state straight into the ending, board and
// panels, and Watch presses the advert button and runs the frames until the outcome has arrived.
// The tests then read the state back through the small getters and compare the whole log.
class RewardedBonus : public ::testing::Test {
 protected:
  // May be called more than once in a test: every call replaces the runtime, the service and the
  // three raw pointers, so pointers taken from an earlier build must not be kept.
  void Build(GameType type) {
    runtime = MakeHeadlessRuntime();
    service = MakeLocalAdvertService(*runtime);
    runtime->RegisterScene("SampleScene", [this, type](Runtime& rt) {
      rt.Create(GameDataTemplate(true), {});
      auto& playedOn = rt.CreateEmpty("Board", {}, nullptr, "Board").Add<Board>();
      Object& losePanel = rt.CreateEmpty("TryAgainPanel");
      // Hidden from the start, so a visible panel later can only come from Lose.
      losePanel.SetActive(false);
      auto& end = rt.CreateEmpty("EndGameManager").Add<EndGameManager>();
      end.requirements.gameType = type;
      end.tryAgainPanel = losePanel.ref();
      Object& fade = rt.CreateEmpty("FadePanel");
      fade.Add<Animator>();
      auto& fading = fade.Add<FadePanelController>();
      fading.panelAnim = fade.GetRef<Animator>();
      Object& alert = rt.CreateEmpty("AlertPanel");
      auto& warning = rt.CreateEmpty("AlertPanelController").Add<AlertPanelController>();
      warning.alertPanel = alert.ref();
      Object& counter = rt.CreateEmpty("Counter");
      counter.Add<Label>();
      auto& made = BuildAdsManagerBonus(rt, service, {});
      ConnectAdvertButton(rt, made, &end);
      // The bonus gets its own reference to the counter label, which is why tests check the
      // label's text as well as the ending's number.
      made.currentCounterValue = counter.GetRef<Label>();
      WireLevel({.board = playedOn,
                 .bonus = &made,
                 .flow = {.ending = &end, .alert = &warning, .fade = &fading}});
    });
    runtime->StartFirstScene("SampleScene");
    runtime->Step();
    bonus = runtime->Find<AdsManagerBonus>();
    board = runtime->Find<Board>();
    ending = runtime->Find<EndGameManager>();
    board->currentState = GameState::move;
    // Three differs from 0, 10 and 30, the values a loss and the two bonuses leave, so an
    // untouched counter can be told from a changed one. It is set after the first frame, once the
    // scene has started.
    ending->currentCounterValue = 3;
    // Tests compare the log as a whole, so lines written while the scene was starting must go.
    runtime->log().Clear();
  }
  // What the counter running out leaves behind.
  void Lose() {
    ending->currentCounterValue = 0;
    ending->pauseOrMove = 1;
    // In these tests 2 stands for a lost level, 1 for a won one and 0 for one still open.
    ending->winOrLose = 2;
    ending->tryAgainPanel->SetActive(true);
    board->currentState = GameState::pause;
    Fade().SetBool("Game Over", true);
    if (Object* alert = AlertPanel()) alert->SetActive(true);
  }
  void Watch(AdvertOutcome outcome) {
    // The outcome is scripted before the press because the service needs it at the moment the
    // advert is asked for.
    service->ScriptOutcome(outcome);
    Button* button = bonus->AdsButton.get();
    // The press runs inside a frame, as real input does. The lambda keeps a plain pointer, so the
    // button must live until that frame.
    runtime->QueueAction([button] { button->Click(); });
    runtime->Steps(2);  // the press, then the outcome in the next frame's input
  }
  Animator& Fade() const { return *runtime->Find<FadePanelController>()->panelAnim; }
  Object* AlertPanel() const { return runtime->Find<AlertPanelController>()->alertPanel.get(); }
  bool LosePanelShown() const { return ending->tryAgainPanel->activeSelf(); }
  bool AdsButtonShown() const { return bonus->AdsButton->object().activeSelf(); }
  // Copies the texts only; the level of a line plays no part in these comparisons.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    for (const auto& line : runtime->log().lines()) lines.push_back(line.text);
    return lines;
  }

  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<LocalAdvertService> service;
  AdsManagerBonus* bonus = nullptr;
  Board* board = nullptr;
  EndGameManager* ending = nullptr;
};

// Lose leaves the counter at 0 and the board paused, so the 10 moves, the running board and the
// cleared pauseOrMove and winOrLose must all come from the bonus.
TEST_F(RewardedBonus, WatchedVideoReopensALostMovesLevelWithTenMoves) {
  Build(GameType::Moves);
  Lose();
  Watch(AdvertOutcome::Finished);
  EXPECT_FALSE(LosePanelShown());
  EXPECT_TRUE(Fade().GetBool("Out"));
  EXPECT_TRUE(Fade().GetBool("Game Over")) << "left as the ending set it";
  EXPECT_EQ(board->currentState, GameState::move);
  EXPECT_EQ(ending->currentCounterValue, 10);
  EXPECT_EQ(bonus->currentCounterValue->text, "10");
  EXPECT_EQ(ending->pauseOrMove, 0);
  EXPECT_EQ(ending->winOrLose, 0);
  EXPECT_FALSE(AdsButtonShown());
  EXPECT_EQ(bonus->checkIsAds, 1);
  EXPECT_EQ(bonus->adsButtonDisplay, 1);
  EXPECT_FALSE(AlertPanel()->activeSelf()) << "the low-moves warning stays away";
  // The order matters here: the save is logged before the reward line.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Saved", "You get a reward!"}));
}

// The same path as for moves, but the game type picks 30 in place of 10.
TEST_F(RewardedBonus, WatchedVideoGivesALostTimeLevelThirtySeconds) {
  Build(GameType::Time);
  Lose();
  Watch(AdvertOutcome::Finished);
  EXPECT_EQ(ending->currentCounterValue, 30);
  EXPECT_EQ(bonus->currentCounterValue->text, "30");
  EXPECT_EQ(board->currentState, GameState::move);
}

TEST_F(RewardedBonus, SkippedOrFailedVideoLeavesTheLevelLostAndTheButtonThere) {
  struct Case {
    AdvertOutcome outcome;
    const char* warning;
  };
  for (const Case& c : {Case{AdvertOutcome::Skipped, "You don't get a reward!"},
                        Case{AdvertOutcome::Failed, "The ad did not finish due to an error."}}) {
    SCOPED_TRACE(c.warning);
    // A fresh build for each case, since the retry at the end of the first one reopens its level
    // and uses up the bonus.
    Build(GameType::Moves);
    Lose();
    Watch(c.outcome);
    EXPECT_EQ(Log(), std::vector<std::string>{c.warning});
    EXPECT_TRUE(LosePanelShown());
    EXPECT_EQ(board->currentState, GameState::pause);
    EXPECT_EQ(ending->currentCounterValue, 0);
    EXPECT_EQ(ending->winOrLose, 2);
    EXPECT_TRUE(AdsButtonShown()) << "the player may try again";
    // Still 0, so the bonus is not spent and the second video can grant it.
    EXPECT_EQ(bonus->checkIsAds, 0);
    // And trying again works.
    Watch(AdvertOutcome::Finished);
    EXPECT_EQ(ending->currentCounterValue, 10);
  }
}

// Lose is not called, so winOrLose never becomes 2. The counter keeps its 3 and the bonus stays
// unspent for a later loss.
TEST_F(RewardedBonus, VideoFinishedWhileStillPlayingOnlyLogsTheReward) {
  Build(GameType::Moves);
  Watch(AdvertOutcome::Finished);
  EXPECT_EQ(Log(), std::vector<std::string>{"You get a reward!"});
  EXPECT_EQ(ending->currentCounterValue, 3);
  EXPECT_TRUE(AdsButtonShown());
  EXPECT_EQ(bonus->checkIsAds, 0);
}

TEST_F(RewardedBonus, LosingAgainAfterTheBonusShowsTheLosePanelWithoutTheButton) {
  Build(GameType::Moves);
  Lose();
  Watch(AdvertOutcome::Finished);
  // The second loss shows the panel again, but the button was hidden by the first bonus and
  // checkIsAds stays at 1, which allows one bonus in a level.
  Lose();
  EXPECT_TRUE(LosePanelShown());
  EXPECT_FALSE(AdsButtonShown());
  EXPECT_EQ(bonus->checkIsAds, 1);
}

TEST_F(RewardedBonus, AVideoEndingAfterTheLevelWasWonAfterAllReopensNothing) {
  Build(GameType::Moves);
  Lose();
  // The last cascade clears the final goal pieces while the video plays.
  ending->winOrLose = 1;
  // Only the result and the panel are changed to a win; the counter of 0 and the paused board stay
  // as Lose left them, so either one moving would show that the bonus ran.
  ending->tryAgainPanel->SetActive(false);
  Watch(AdvertOutcome::Finished);
  EXPECT_EQ(board->currentState, GameState::pause);
  EXPECT_EQ(ending->currentCounterValue, 0);
  EXPECT_EQ(ending->winOrLose, 1);
  EXPECT_EQ(bonus->checkIsAds, 0);
  EXPECT_EQ(Log(), std::vector<std::string>{"You get a reward!"});
}

TEST_F(RewardedBonus, AnyPlacementFinishingOnALostLevelGrantsTheBonus) {
  Build(GameType::Moves);
  Lose();
  service->ScriptOutcome(AdvertOutcome::Finished);
  bonus->DisplayInterstitialADS();
  // One frame is enough here because the advert is asked for directly, with no queued press before
  // it.
  runtime->Step();
  EXPECT_EQ(service->lastPlacement(), "video");
  EXPECT_EQ(ending->currentCounterValue, 10);
}

}  // namespace
}  // namespace m3
