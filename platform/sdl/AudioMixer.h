#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/view/Assets.h"
#include "platform/view/ClipLengths.h"
#include "platform/view/MasterLimiter.h"
#include "platform/view/SourceMixer.h"

namespace m3 {

// Plays the scene's AudioSources through SDL2_mixer: a source's clip on a channel of its own
// (restarted by each Play, looped when asked, at the source's volume), its one-shots on any free
// channel at the source's volume times their scale. Without an audio device the game goes on
// muted: one warning, and the requests are still drained.
//
// The channels are summed on a master bus of our own rather than by SDL_mixer, which would
// clip each sum at full scale; the bus goes through a limiter (MasterLimiter), so many sounds
// at once are turned down smoothly instead of distorting.
class AudioMixer : private MixerChannels {
 public:
  AudioMixer(bool open, std::function<SoundView(const std::string&)> sounds, Log& log);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer();

  [[nodiscard]] bool muted() const { return !open_; }
  // Brings the channels in line with the sources; called once per drawn frame.
  void Sync(Runtime& runtime) { mixer_.Sync(runtime); }

 private:
  static constexpr int kChannels = 32;

  int Play(const std::string& clip, bool loop, float volume) override;
  void Halt(int channel) override;
  void SetVolume(int channel, float volume) override;
  [[nodiscard]] bool Holds(int channel, const std::string& clip) const override;

  Mix_Chunk* ChunkOf(const std::string& clip);
  // Plays the chunk on a free channel routed to the bus; the channel, or -1 when none is free.
  int Start(Mix_Chunk* chunk, bool loop, float volume);
  // On the audio thread: each channel's samples are added to the bus, and the bus, limited,
  // becomes the mix.
  static void ToBus(int channel, void* samples, int bytes, void* mixer);
  static void FromBus(void* mixer, Uint8* stream, int bytes);

  bool open_ = false;
  std::function<SoundView(const std::string&)> sounds_;
  std::map<std::string, Mix_Chunk*> chunks_;
  SourceMixer mixer_{nullptr};  // the mixing rules, on this device once it is open
  // Touched by the audio thread only, once the device is open.
  bool routed_ = false;
  std::vector<float> bus_;
  std::array<std::size_t, kChannels> busAt_{};
  MasterLimiter limiter_;
};

}  // namespace m3
