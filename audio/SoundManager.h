#pragma once

#include "platform/Component.h"

namespace m3 {

// The clearing sounds. This holds only what the board calls; the sounds come with the audio.
class SoundManager : public Component {
 public:
  void PlayRandomDestroyNoise() {}
};

}  // namespace m3
