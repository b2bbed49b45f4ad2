#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace m3 {

// The channels of a sound device, as the mixing rules need them.
class MixerChannels {
 public:
  virtual ~MixerChannels() = default;
  // Starts the clip on a free channel at this volume (0 to 1); the channel, or -1 when the clip or
  // a free channel is missing.
  virtual int Play(const std::string& clip, bool loop, float volume) = 0;
  virtual void Halt(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  // Whether the channel is still playing this clip (a finished one may carry another by now).
  [[nodiscard]] virtual bool Holds(int channel, const std::string& clip) const = 0;
};

// The scene's AudioSources on a device's channels: a source's clip on a channel of its own
// (restarted by each Play, looped when asked, at the source's volume), its one-shots on any free
// channel at the source's volume times their scale. Without a device (null channels) the
// requests are still drained.
class SourceMixer {
 public:
  explicit SourceMixer(MixerChannels* channels) : channels_(channels) {}

  // Brings the channels in line with the sources; called once per drawn frame.
  void Sync(Runtime& runtime);

 private:
  struct Playing {
    int channel = -1;
    int requests = 0;
    std::string clip;
    std::uint32_t generation = 0;
  };
  [[nodiscard]] bool Owns(const Playing& playing) const;
  void SyncSource(AudioSource& source, Playing& playing);
  void PlayOneShots(AudioSource& source);

  MixerChannels* channels_;
  std::map<std::uint32_t, Playing> sources_;  // by object slot
};

}  // namespace m3
