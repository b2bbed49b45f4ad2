#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "services/AdvertService.h"
#include "services/AdvertSettings.h"
#include "services/RewardedLevel.h"

namespace m3 {

class GameData;

// The rewarded bonus: after a lost level the player may watch a rewarded video, and one watched
// to the end reopens the level with 10 more moves or 30 more seconds, once per level attempt.
class AdsManagerBonus : public Component, public AdvertListener {
 public:
  static constexpr int kBonusMoves = 10;
  static constexpr int kBonusSeconds = 30;

  // Without a service the bonus is there (the board reads `checkIsAds`) but no advert shows.
  AdsManagerBonus() = default;
  explicit AdsManagerBonus(std::shared_ptr<AdvertService> service, AdvertSettings settings = {});

  // Settings, fixed when the component is made.
  std::string GooglePlay_Id = AdvertSettings{}.GooglePlay_Id;
  std::string myPlacementId = kRewardedPlacement;
  bool TestMode = false;

  // Wired where the level is built: the level it may reopen.
  Ref<RewardedLevel> level;
  Ref<GameData> gameData;

  // Authored: the button that starts the video. Only ever hidden by code (after a win and after
  // a granted bonus); shown only by the scene.
  Ref<m3::Button> AdsButton;
  // 1 once a bonus was granted: every later finished advert hides the button again.
  int adsButtonDisplay = 0;
  // 1 once the bonus was taken in this level; the board then keeps the low-counter warning away.
  int checkIsAds = 0;

  // Authored switches for three steps of the bonus; each step runs only when its reference is
  // set. `currentCounterValue` is the counter's label, not its number.
  ObjectRef TryAgainPanel;
  Ref<Label> currentCounterValue;
  ObjectRef Button;

  void Start() override;
  void OnDestroy() override;

  // The advert button.
  void DisplayVideoADS();
  void DisplayInterstitialADS();

  void OnAdvertFinished(const std::string& placement, AdvertOutcome outcome) override;

  [[nodiscard]] AdvertService* service() const { return service_.get(); }

 private:
  bool CanGrant() const;
  void GrantBonus();
  void HideAdvertButton();

  std::shared_ptr<AdvertService> service_;
};

}  // namespace m3
