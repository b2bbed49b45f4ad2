#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

// The rewarded bonus. This holds only what the board reads; the adverts fill it in.
class AdsManagerBonus : public Component {
 public:
  int checkIsAds = 0;  // 1 once the bonus was taken in this level
  // The button that starts the rewarded video; a win hides it.
  Ref<Button> AdsButton;
};

}  // namespace m3
