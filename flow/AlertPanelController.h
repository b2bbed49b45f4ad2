#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace m3 {

// The low-counter warning. This holds only what the board calls; the level flow decides when
// the warning shows.
class AlertPanelController : public Component {
 public:
  ObjectRef alertPanel;
  void AlertPanel() {}
};

}  // namespace m3
