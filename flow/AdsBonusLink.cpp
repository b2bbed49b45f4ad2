/*
 * Deactivates the bonus button's object, if there is one, and zeroes checkIsAds, the value that
 * lets LevelPhase raise the low-counter warning again.
 */
#include "flow/AdsBonusLink.h"

#include "platform/Object.h"
#include "services/AdsManagerBonus.h"

namespace m3 {

void HideAdvertButton(AdsManagerBonus& ads) {
  if (Button* button = ads.AdsButton.get()) button->object().SetActive(false);
}

void ResetBonusTaken(AdsManagerBonus& ads) { ads.checkIsAds = 0; }

}  // namespace m3
