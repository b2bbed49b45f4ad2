#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

// The fade panel. This holds only what the rewarded bonus sets; the level flow fills in the
// level start and the game-over fade.
class FadePanelController : public Component {
 public:
  Ref<Animator> panelAnim;
};

}  // namespace m3
