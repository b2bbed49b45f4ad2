#pragma once

#include "platform/Component.h"

namespace m3 {

// The rewarded bonus. This holds only what the board reads; the adverts fill it in.
class AdsManagerBonus : public Component {
 public:
  int checkIsAds = 0;  // 1 once the bonus was taken in this level
};

}  // namespace m3
