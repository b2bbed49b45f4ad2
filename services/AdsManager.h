#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "services/AdvertService.h"
#include "services/AdvertSettings.h"

namespace m3 {

// A plain advert presenter for buttons: an interstitial on request, or a rewarded video on a coin
// toss. It grants nothing; the outcome is only logged.
class AdsManager final : public Component, public AdvertListener {
 public:
  explicit AdsManager(std::shared_ptr<AdvertService> service, AdvertSettings settings = {});

  // Settings, fixed when the component is made.
  std::string GooglePlay_Id;
  std::string myPlacementId = kRewardedPlacement;
  bool TestMode = false;

  void Start() override;
  void OnDestroy() override;

  void DisplayInterstitialAD();
  // Shows the rewarded video for an even draw from [0, 10), nothing for an odd one.
  void DisplayVideoAD();

  void OnAdvertFinished(const std::string& placement, AdvertOutcome outcome) override;

  [[nodiscard]] AdvertService* service() const { return service_.get(); }

 private:
  std::shared_ptr<AdvertService> service_;
};

// The warning both advert components write for an outcome.
const char* AdvertOutcomeWarning(AdvertOutcome outcome);

// Registers `listener` with `service` and initialises it; says so in the log when there is no
// service to talk to (adverts are then simply off).
void ConnectAdvertService(Component& owner, AdvertListener& listener, AdvertService* service,
                          const std::string& gameId, bool testMode);

}  // namespace m3
