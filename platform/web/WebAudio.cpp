#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace m3 {
namespace {

// The page's side: Module.sound holds the context, the buffers and the channels. The context
// runs at the clips' own rate where the browser allows it, so they play unresampled.
// clang-format off
EM_JS(int, m3_audio_open, (int channels), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Context) return 0;
  let context;
  try {
    context = new Context({sampleRate: 44100});
  } catch (error) {
    context = new Context();
  }
  // Every channel is summed unclipped on one bus, and the bus goes through the desktop's master
  // limiter (see the page's openLimiter): many sounds at once are turned down smoothly instead of
  // distorting, and anything quieter passes unchanged. Until the limiter is ready, and for good
  // where the browser cannot run it, Web Audio's compressor stands in.
  const bus = context.createGain();
  const compressor = context.createDynamicsCompressor();
  compressor.threshold.value = -1;
  compressor.knee.value = 0;
  compressor.ratio.value = 20;
  compressor.attack.value = 0.003;
  compressor.release.value = 0.25;
  bus.connect(compressor);
  compressor.connect(context.destination);
  Module.sound = {context: context, bus: bus, master: compressor, limiter: null, buffers: [],
                  names: [], channels: []};
  for (let i = 0; i < channels; ++i) {
    const gain = context.createGain();
    gain.connect(bus);
    Module.sound.channels.push({gain: gain, node: null, buffer: -1});
  }
  if (Module.openLimiter) {
    Module.openLimiter(context).then(limiter => {
      bus.disconnect();
      bus.connect(limiter);
      limiter.connect(context.destination);
      compressor.disconnect();
      Module.sound.master = limiter;
      Module.sound.limiter = limiter;
    }).catch(error => console.warn("The sound goes through the browser's compressor: " + error));
  }
  return 1;
});
// clang-format on

// clang-format off
EM_JS(int, m3_audio_buffer, (const char* name, const short* samples, int frames, int rate), {
  const sound = Module.sound;
  const buffer = sound.context.createBuffer(2, frames, rate);
  const left = buffer.getChannelData(0);
  const right = buffer.getChannelData(1);
  const base = samples >> 1;
  for (let i = 0; i < frames; ++i) {
    left[i] = HEAP16[base + 2 * i] / 32768;
    right[i] = HEAP16[base + 2 * i + 1] / 32768;
  }
  sound.buffers.push(buffer);
  sound.names.push(UTF8ToString(name));
  return sound.buffers.length - 1;
});
// clang-format on

// clang-format off
EM_JS(int, m3_audio_play, (int buffer, int loop, float volume), {
  const sound = Module.sound;
  const index = sound.channels.findIndex(c => c.node === null);
  if (index < 0) return -1;
  const channel = sound.channels[index];
  channel.gain.gain.value = volume;
  const node = sound.context.createBufferSource();
  node.buffer = sound.buffers[buffer];
  node.loop = loop !== 0;
  node.connect(channel.gain);
  node.onended = () => {
    if (channel.node === node) {
      channel.node = null;
      channel.buffer = -1;
    }
  };
  channel.node = node;
  channel.buffer = buffer;
  node.start();
  return index;
});
// clang-format on

// clang-format off
EM_JS(void, m3_audio_halt, (int index), {
  const channel = Module.sound.channels[index];
  if (channel.node === null) return;
  const node = channel.node;
  channel.node = null;
  channel.buffer = -1;
  node.onended = null;
  node.stop();
  node.disconnect();
});
// clang-format on

EM_JS(void, m3_audio_volume, (int index, float volume),
      { Module.sound.channels[index].gain.gain.value = volume; });

EM_JS(int, m3_audio_buffer_on, (int index), { return Module.sound.channels[index].buffer; });

// The desktop mixer's 129 volume steps, so both play a source equally loud.
float Stepped(float volume) { return std::round(std::clamp(volume, 0.0f, 1.0f) * 128.0f) / 128.0f; }

}  // namespace

WebAudio::WebAudio(std::function<SoundView(const std::string&)> sounds)
    : sounds_(std::move(sounds)),
      available_(m3_audio_open(kChannels) != 0),
      mixer_(available_ ? this : nullptr) {}

int WebAudio::BufferOf(const std::string& clip) {
  auto found = buffers_.find(clip);
  if (found != buffers_.end()) return found->second;
  int buffer = -1;
  if (sounds_) {
    const SoundView view = sounds_(clip);
    if (view.samples != nullptr && view.sampleCount > 0 && view.channels == 2) {
      buffer = m3_audio_buffer(clip.c_str(), view.samples, static_cast<int>(view.sampleCount / 2),
                               view.sampleRate);
    }
  }
  buffers_.emplace(clip, buffer);
  return buffer;
}

int WebAudio::Play(const std::string& clip, bool loop, float volume) {
  const int buffer = BufferOf(clip);
  return buffer < 0 ? -1 : m3_audio_play(buffer, loop ? 1 : 0, Stepped(volume));
}

void WebAudio::Halt(int channel) { m3_audio_halt(channel); }

void WebAudio::SetVolume(int channel, float volume) { m3_audio_volume(channel, Stepped(volume)); }

bool WebAudio::Holds(int channel, const std::string& clip) const {
  auto found = buffers_.find(clip);
  return found != buffers_.end() && found->second >= 0 &&
         m3_audio_buffer_on(channel) == found->second;
}

}  // namespace m3
