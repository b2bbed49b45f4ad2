#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "media/sound/Sounds.h"

namespace m3::synth {

// Sounds are made in whole numbers only (phase counters, fixed-point gains, a sine table built
// by integer series), so every machine and compiler produces the same samples.

inline constexpr int kRate = PcmClip::kSampleRate;

// Frames in a number of milliseconds.
constexpr std::int64_t Ms(std::int64_t milliseconds) { return milliseconds * kRate / 1000; }

// The phase step per frame of a note (MIDI numbering, 69 is A at 440 Hz); the phase is a full
// turn at 2^32.
std::uint32_t NoteStep(int midiNote);
// The phase step of a frequency in whole hertz.
std::uint32_t HertzStep(int hertz);
// sin(phase) scaled to ±32767.
std::int32_t Sine(std::uint32_t phase);

// One sounding note: a sum of harmonics (or noise) shaped by an envelope. The envelope rises
// over `attack`, falls away as decay / (decay + t) when `decay` is set, and always ends with a
// fall to silence over `release`, so no note starts or stops with a click.
struct Tone {
  std::int64_t start = 0;   // frame
  std::int64_t length = 0;  // frames, release included
  std::uint32_t step = 0;
  std::uint32_t endStep = 0;  // when set, the pitch slides to it over `slide` frames
  std::int64_t slide = 0;
  std::array<int, 4> harmonics{32767, 0, 0, 0};  // gains of harmonics 1 ... 4, of 32767
  bool noise = false;                            // bright noise instead of harmonics
  std::uint32_t noiseSeed = 1;
  int gain = 32767;  // of 32767
  int pan = 128;     // 0 left ... 256 right
  std::int64_t attack = Ms(5);
  std::int64_t decay = 0;
  std::int64_t release = Ms(20);
};

// Stereo frames being mixed. A looping mix wraps notes that run past its end round to its
// start, so the loop joins without a seam.
class Mix {
 public:
  Mix(std::int64_t frames, bool looping);

  void Add(const Tone& tone);
  // The finished clip, scaled so its loudest sample is `peak` (never beyond 16 bits).
  PcmClip Finish(int peak) const;

  [[nodiscard]] std::int64_t frames() const { return frames_; }

 private:
  std::int64_t frames_;
  bool looping_;
  std::vector<std::int64_t> samples_;  // interleaved left, right
};

}  // namespace m3::synth
