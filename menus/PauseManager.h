#pragma once

#include "platform/Component.h"

namespace m3 {

// The pause screen. This holds only the flag the board reads; the pause screen itself comes
// with the menus.
class PauseManager : public Component {
 public:
  bool paused = false;
};

}  // namespace m3
