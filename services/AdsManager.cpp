/*
 * Connects an advert service to two button operations and logs how each advert ended. Start
 * registers the component as a listener and initialises the service, a display call asks for an
 * advert, and the outcome comes back later through OnAdvertFinished. The outcome texts and the
 * connection steps are free functions, because the bonus component uses them too.
 */
#include "services/AdsManager.h"

#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

const char* AdvertOutcomeWarning(AdvertOutcome outcome) {
  switch (outcome) {
    case AdvertOutcome::Failed:
      return "The ad did not finish due to an error.";
    case AdvertOutcome::Skipped:
      return "You don't get a reward!";
    case AdvertOutcome::Finished:
      return "You get a reward!";
  }
  return "";
}

void ConnectAdvertService(Component& owner, AdvertListener& listener, AdvertService* service,
                          const std::string& gameId, bool testMode) {
  if (service == nullptr) {
    owner.runtime().log().Warning("'" + owner.object().name() +
                                  "' has no advertising service: adverts are off");
    return;
  }
  // Listening comes before initialising, so a ready event raised by Initialize already finds this
  // listener registered.
  service->AddListener(owner.RefTo(&listener));
  service->Initialize(gameId, testMode);
}

AdsManager::AdsManager(std::shared_ptr<AdvertService> service, AdvertSettings settings)
    : GooglePlay_Id(std::move(settings.GooglePlay_Id)),
      TestMode(settings.TestMode),
      service_(std::move(service)) {}

void AdsManager::Start() {
  ConnectAdvertService(*this, *this, service_.get(), GooglePlay_Id, TestMode);
}

void AdsManager::OnDestroy() {
  if (service_) service_->RemoveListener(this);
}

void AdsManager::DisplayInterstitialAD() {
  if (service_) service_->Show();
}

void AdsManager::DisplayVideoAD() {
  // The draw is made before the service is checked, so the random sequence advances the same way
  // with or without one.
  const int draw = runtime().random().Range(0, 10, "AdsManager.DisplayVideoAD");
  if (draw % 2 != 0) return;
  if (service_) service_->Show(myPlacementId);
}

void AdsManager::OnAdvertFinished(const std::string& /*placement*/, AdvertOutcome outcome) {
  runtime().log().Warning(AdvertOutcomeWarning(outcome));
}

}  // namespace m3
