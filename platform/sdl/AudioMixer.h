#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/view/Assets.h"
#include "platform/view/ClipLengths.h"

namespace m3 {

// Plays the scene's AudioSources through SDL2_mixer: a source's clip on a channel of its own
// (restarted by each Play, looped when asked, at the source's volume), its one-shots on any free
// channel at the source's volume times their scale. Without an audio device the game goes on
// muted: one warning, and the requests are still drained.
class AudioMixer {
 public:
  AudioMixer(bool open, std::function<SoundView(const std::string&)> sounds, Log& log);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer();

  [[nodiscard]] bool muted() const { return !open_; }
  // Brings the channels in line with the sources; called once per drawn frame.
  void Sync(Runtime& runtime);

 private:
  struct Playing {
    int channel = -1;
    int requests = 0;
    std::string clip;
    std::uint32_t generation = 0;
  };
  Mix_Chunk* ChunkOf(const std::string& clip);
  [[nodiscard]] bool Owns(const Playing& playing) const;
  void SyncSource(AudioSource& source, Playing& playing);
  void PlayOneShots(AudioSource& source);

  bool open_ = false;
  std::function<SoundView(const std::string&)> sounds_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::uint32_t, Playing> sources_;  // by object slot
};

}  // namespace m3
