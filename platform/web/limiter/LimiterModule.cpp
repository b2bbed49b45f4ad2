// The master limiter as a module of its own for the page's audio worklet: the same MasterLimiter
// the desktop's mixer runs, over one block of the summed bus at a time. The worklet writes the
// block's stereo frames, interleaved and in sample units (full scale 32767), into the mix buffer,
// asks for them to be limited and reads them back from the output buffer.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/view/MasterLimiter.h"

namespace {

constexpr double kDesktopRate = 44100.0;

std::unique_ptr<m3::MasterLimiter> limiter;
std::vector<float> mix;
std::vector<std::int16_t> out;

}  // namespace

extern "C" {

// A limiter for `sampleRate` frames a second taking blocks of at most `maxFrames`: the
// desktop's settings, its look-ahead and release kept as times. Returns the mix buffer.
float* limiter_open(int sampleRate, int maxFrames) {
  m3::MasterLimiter::Settings settings;
  const double scale = sampleRate > 0 ? sampleRate / kDesktopRate : 1.0;
  settings.lookAheadFrames = static_cast<int>(std::lround(settings.lookAheadFrames * scale));
  settings.releaseFrames = static_cast<int>(std::lround(settings.releaseFrames * scale));
  limiter = std::make_unique<m3::MasterLimiter>(settings);
  mix.assign(static_cast<std::size_t>(maxFrames) * 2, 0.0f);
  out.assign(mix.size(), 0);
  return mix.data();
}

std::int16_t* limiter_output() { return out.data(); }

int limiter_delay_frames() { return limiter ? limiter->delayFrames() : 0; }

void limiter_process(int frames) {
  if (limiter) limiter->Process(mix.data(), out.data(), frames);
}
}
