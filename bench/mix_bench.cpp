// What the master limiter costs the audio thread: one second of the loudest mix the game makes
// (the music with every clearing sound started at once), limited in device-sized buffers.
#include <benchmark/benchmark.h>

#if MATCH3_HAS_WINDOW

#include <algorithm>
#include <vector>

#include "media/sound/Sounds.h"
#include "platform/view/MasterLimiter.h"

namespace {

constexpr int kBufferFrames = 1024;  // the mixer's device buffer

std::vector<float> LoudestSecond() {
  std::vector<float> mix(std::size_t{44100} * 2, 0.0f);
  const m3::PcmClip& music = m3::Clip(m3::MusicClipNames().front());
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = music.samples[i % music.samples.size()];
  for (const auto& name : m3::ClearingClipNames()) {
    const m3::PcmClip& clip = m3::Clip(name);
    for (std::size_t i = 0; i < std::min(mix.size(), clip.samples.size()); ++i) {
      mix[i] += clip.samples[i];
    }
  }
  return mix;
}

void LimitOneSecond(benchmark::State& state) {
  const std::vector<float> mix = LoudestSecond();
  std::vector<std::int16_t> out(mix.size());
  m3::MasterLimiter limiter;
  for (auto _ : state) {
    for (std::size_t at = 0; at + kBufferFrames * 2 <= mix.size(); at += kBufferFrames * 2) {
      limiter.Process(mix.data() + at, out.data() + at, kBufferFrames);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 44100);
}
BENCHMARK(LimitOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
