#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

#ifdef __unix__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/Widgets.h"

namespace m3 {
namespace {

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Opening the device. On a machine without sound the system's audio libraries print their own
// complaints straight to the terminal; the game says it once, in its log, so they are silenced.
bool OpenDevice() {
#ifdef __unix__
  const int saved = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
#endif
  const bool open =
      SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
#ifdef __unix__
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  if (null >= 0) ::close(null);
#endif
  return open;
}

}  // namespace

AudioMixer::AudioMixer(bool open, std::function<SoundView(const std::string&)> sounds, Log& log)
    : sounds_(std::move(sounds)) {
  if (!open) return;
  // The clips are made at 44100 Hz stereo; the mixer converts if the device differs.
  if (!OpenDevice()) {
    log.Warning(std::string("No audio device (") + SDL_GetError() + "): the game goes on muted");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  mixer_ = SourceMixer(this);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The bus sums 16-bit stereo; a device that asks for anything else mixes as SDL_mixer does.
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2) {
    bus_.assign(std::size_t{16384}, 0.0f);  // stereo samples: more than any device buffer
    routed_ = true;
    Mix_SetPostMix(&AudioMixer::FromBus, this);
  }
}

int AudioMixer::Start(Mix_Chunk* chunk, bool loop, float volume) {
  int channel = 0;
  while (channel < kChannels && Mix_Playing(channel) != 0) ++channel;
  if (channel == kChannels) return -1;
  // Routed before it plays, so not one buffer of it is mixed past the bus.
  if (routed_) {
    Mix_UnregisterEffect(channel, &AudioMixer::ToBus);
    Mix_RegisterEffect(channel, &AudioMixer::ToBus, nullptr, this);
  }
  Mix_Volume(channel, MixVolume(volume));
  return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void AudioMixer::ToBus(int channel, void* samples, int bytes, void* mixer) {
  auto& self = *static_cast<AudioMixer*>(mixer);
  if (channel < 0 || channel >= kChannels) return;
  auto* pcm = static_cast<std::int16_t*>(samples);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  const float gain = static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
  std::size_t& at = self.busAt_[static_cast<std::size_t>(channel)];
  const std::size_t fits = at < self.bus_.size() ? std::min(count, self.bus_.size() - at) : 0;
  for (std::size_t i = 0; i < fits; ++i) self.bus_[at + i] += static_cast<float>(pcm[i]) * gain;
  at += count;
  std::fill(pcm, pcm + count, std::int16_t{0});  // SDL_mixer adds silence in its place
}

void AudioMixer::FromBus(void* mixer, Uint8* stream, int bytes) {
  auto& self = *static_cast<AudioMixer*>(mixer);
  auto* pcm = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t count =
      std::min(static_cast<std::size_t>(bytes) / sizeof(std::int16_t), self.bus_.size()) & ~1u;
  // Whatever SDL_mixer mixed itself (nothing, as every channel is routed) joins the bus.
  for (std::size_t i = 0; i < count; ++i) self.bus_[i] += static_cast<float>(pcm[i]);
  self.limiter_.Process(self.bus_.data(), pcm, static_cast<int>(count / 2));
  std::fill(self.bus_.begin(), self.bus_.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
  self.busAt_.fill(0);
}

AudioMixer::~AudioMixer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioMixer::ChunkOf(const std::string& clip) {
  auto found = chunks_.find(clip);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  if (sounds_) {
    const SoundView view = sounds_(clip);
    if (view.samples != nullptr && view.sampleCount > 0 && view.channels == 2 &&
        view.sampleRate == 44100) {
      // The samples stay owned by the sound catalogue, which keeps them for the whole run.
      chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(view.samples)),
                                static_cast<Uint32>(view.sampleCount * sizeof(std::int16_t)));
    }
  }
  chunks_.emplace(clip, chunk);
  return chunk;
}

int AudioMixer::Play(const std::string& clip, bool loop, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  return chunk == nullptr ? -1 : Start(chunk, loop, volume);
}

void AudioMixer::Halt(int channel) { Mix_HaltChannel(channel); }

void AudioMixer::SetVolume(int channel, float volume) { Mix_Volume(channel, MixVolume(volume)); }

bool AudioMixer::Holds(int channel, const std::string& clip) const {
  if (channel < 0 || Mix_Playing(channel) == 0) return false;
  auto found = chunks_.find(clip);
  return found != chunks_.end() && Mix_GetChunk(channel) == found->second;
}

}  // namespace m3
