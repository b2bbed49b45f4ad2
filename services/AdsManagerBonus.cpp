#include "services/AdsManagerBonus.h"

#include "board/Board.h"
#include "flow/AlertPanelController.h"
#include "flow/EndGameManager.h"
#include "flow/FadePanelController.h"
#include "platform/Runtime.h"
#include "platform/SceneLookup.h"
#include "progress/GameData.h"
#include "services/AdsManager.h"

namespace m3 {
AdsManagerBonus::AdsManagerBonus(std::shared_ptr<AdvertService> service, AdvertSettings settings)
    : GooglePlay_Id(std::move(settings.GooglePlay_Id)),
      TestMode(settings.TestMode),
      service_(std::move(service)) {}

void AdsManagerBonus::Start() {
  endGameManager = FindRef<EndGameManager>(runtime());
  board = FindRef<Board>(runtime());
  fadePanelController = FindRef<FadePanelController>(runtime());
  alertPanelController = FindRef<AlertPanelController>(runtime());
  gameData = GameData::gameData;
  ConnectAdvertService(*this, *this, service_.get(), GooglePlay_Id, TestMode);
}

void AdsManagerBonus::OnDestroy() {
  if (service_) service_->RemoveListener(this);
}

void AdsManagerBonus::DisplayVideoADS() {
  // Not asked whether an advert is ready: one that cannot be shown reports a failure.
  if (AdsButton && service_) service_->Show(myPlacementId);
}

void AdsManagerBonus::DisplayInterstitialADS() {
  if (service_) service_->Show();
}

void AdsManagerBonus::OnAdvertFinished(const std::string& /*placement*/, AdvertOutcome outcome) {
  if (outcome != AdvertOutcome::Finished) {
    runtime().log().Warning(AdvertOutcomeWarning(outcome));
    return;
  }
  // Any placement counts: what matters is that the level has ended.
  if (endGameManager && endGameManager->currentCounterValue == 0) {
    if (CanGrant()) GrantBonus();
    if (adsButtonDisplay == 1 && Button) HideAdvertButton();
    if (checkIsAds == 1 && alertPanelController) HideWarningPanel();
  }
  runtime().log().Warning(AdvertOutcomeWarning(AdvertOutcome::Finished));
}

bool AdsManagerBonus::CanGrant() const {
  // Only a lost level is reopened. A loss can still turn into a win while its last cascade
  // clears goal pieces, and a video finishing after that must not hand a won level back.
  return board && board->currentState == GameState::pause && endGameManager->winOrLose == 2;
}

void AdsManagerBonus::GrantBonus() {
  EndGameManager& ending = *endGameManager;
  if (TryAgainPanel) {
    if (Object* lose = ending.tryAgainPanel.get()) lose->SetActive(false);
    if (FadePanelController* fade = fadePanelController.get()) {
      if (Animator* anim = fade->panelAnim.get()) anim->SetBool("Out", true);
    }
  }
  board->currentState = GameState::move;
  // Set, not added: the counter ran out.
  ending.currentCounterValue =
      ending.requirements.gameType == GameType::Time ? kBonusSeconds : kBonusMoves;
  ending.pauseOrMove = 0;
  ending.winOrLose = 0;
  if (currentCounterValue) currentCounterValue->text = std::to_string(ending.currentCounterValue);
  if (gameData) gameData->Save();
  adsButtonDisplay = 1;
  checkIsAds = 1;
}

void AdsManagerBonus::HideAdvertButton() {
  if (AdsButton) AdsButton->object().SetActive(false);
}

void AdsManagerBonus::HideWarningPanel() {
  if (Object* panel = alertPanelController->alertPanel.get()) panel->SetActive(false);
}

}  // namespace m3
