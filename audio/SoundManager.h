#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

// The level's sound: its background music, muted or not by the sound switch, and a random
// clearing sound for every piece the board clears.
class SoundManager : public Component {
 public:
  // Authored: one source per clearing sound, and the level music.
  std::vector<Ref<AudioSource>> destroyNoise;
  Ref<AudioSource> backgroundMusic;

  // The music always plays; the switch only sets its volume, so turning sound back on resumes
  // the tune where it is rather than from the top.
  void Start() override;

  // Once per cleared piece. A source still playing is restarted, so a big clear shares the few
  // sources.
  void PlayRandomDestroyNoise();
  // After the sound switch has stored its new value.
  void adjustVolume();
};

}  // namespace m3
