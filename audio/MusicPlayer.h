#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "progress/GameData.h"

namespace m3 {

// Plays random clips one after another at the saved music volume.
class MusicPlayer : public Component {
 public:
  // Authored.
  std::vector<std::string> clips;
  float musicVolume = 0.5f;

  // Run-time.
  Ref<AudioSource> source;
  float newClip = 0.0f;  // length of the last clip drawn
  float timer = 0.0f;    // since the last draw
  Ref<GameData> gameData;

  void Start() override;
  void Update() override;
  void newClips();
};

}  // namespace m3
