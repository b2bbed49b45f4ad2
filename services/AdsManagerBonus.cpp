#include "services/AdsManagerBonus.h"

#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "services/AdsManager.h"

namespace m3 {
AdsManagerBonus::AdsManagerBonus(std::shared_ptr<AdvertService> service, AdvertSettings settings)
    : GooglePlay_Id(std::move(settings.GooglePlay_Id)),
      TestMode(settings.TestMode),
      service_(std::move(service)) {}

void AdsManagerBonus::Start() {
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
  if (level && level->CounterRanOut()) {
    if (CanGrant()) GrantBonus();
    if (adsButtonDisplay == 1 && Button) HideAdvertButton();
    if (checkIsAds == 1 && level) level->HideWarning();
  }
  runtime().log().Warning(AdvertOutcomeWarning(AdvertOutcome::Finished));
}

bool AdsManagerBonus::CanGrant() const {
  // Only a lost level is reopened. A loss can still turn into a win while its last cascade
  // clears goal pieces, and a video finishing after that must not hand a won level back.
  return level->LostAndStill();
}

void AdsManagerBonus::GrantBonus() {
  if (TryAgainPanel) level->HideLostPanel();
  // Set, not added: the counter ran out.
  const int counter = level->Reopen(kBonusMoves, kBonusSeconds);
  if (currentCounterValue) currentCounterValue->text = std::to_string(counter);
  if (gameData) gameData->Save();
  adsButtonDisplay = 1;
  checkIsAds = 1;
}

void AdsManagerBonus::HideAdvertButton() {
  if (AdsButton) AdsButton->object().SetActive(false);
}

}  // namespace m3
