#pragma once

#include <cstdint>
#include <vector>

namespace m3 {

// The last stage of the mix: a look-ahead peak limiter on interleaved stereo. Below its ceiling
// the sound passes unchanged, only delayed by the look-ahead; a louder moment is turned down as
// a whole, smoothly, before it arrives and back up after it, so the mix never reaches full scale
// and its waveform keeps its shape (no peak is cut flat).
class MasterLimiter {
 public:
  struct Settings {
    float ceiling = 32000.0f;  // the highest sample value let out, of 32767
    int lookAheadFrames = 64;  // about 1.5 ms at 44100 Hz
    int releaseFrames = 4410;  // the time constant of the way back up
  };
  MasterLimiter() : MasterLimiter(Settings{}) {}
  explicit MasterLimiter(Settings settings);

  // `mix` holds `frames` stereo frames of the summed voices, in sample units and unclipped;
  // `out` receives as many frames, the look-ahead earlier ones first.
  void Process(const float* mix, std::int16_t* out, int frames);
  [[nodiscard]] int delayFrames() const { return settings_.lookAheadFrames; }

 private:
  [[nodiscard]] float WindowMinimum() const;

  Settings settings_;
  float release_;
  // Three rings, each with the position of its oldest entry.
  std::vector<float> delayed_;  // the look-ahead's frames, two samples each
  std::vector<float> wanted_;   // the gain each frame may have: the look-ahead's and the newest
  std::vector<float> held_;     // the held gains that the smoothing averages
  std::size_t delayedAt_ = 0;
  std::size_t wantedAt_ = 0;
  std::size_t heldAt_ = 0;
  double heldSum_ = 0.0;
  float gain_ = 1.0f;
};

}  // namespace m3
