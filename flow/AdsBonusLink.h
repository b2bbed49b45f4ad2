#pragma once

namespace m3 {

class AdsManagerBonus;

// What the level flow asks of the rewarded-bonus component.
void HideAdvertButton(AdsManagerBonus& ads);
void ResetBonusTaken(AdsManagerBonus& ads);

}  // namespace m3
