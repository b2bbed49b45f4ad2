#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

// Keeps its object alive across scene loads; a copy that comes with a reloaded scene removes
// itself, so exactly one survives.
class DontDestroy : public Component {
 public:
  // The survivor. Weak, so a survivor of a run that has ended reads as none.
  static Ref<DontDestroy> Instance;

  void Awake() override;
};

}  // namespace m3
