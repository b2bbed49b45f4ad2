/*
 * Turns notes into 16-bit stereo samples. NoteStep and HertzStep give the phase step for a pitch;
 * Mix::Add advances a 32-bit phase by that step each frame, looks up the sine, applies envelope,
 * gain and pan, and sums into a 64-bit buffer. Mix::Finish comes last and scales the sum to the
 * wanted peak, so tones may pile up beyond 16 bits before then.
 */
#include "media/sound/Synth.h"

#include <algorithm>
#include <cstdlib>

namespace m3::synth {
namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// 2^(k/12) × 2^30 for k = 0 ... 11.
constexpr std::array<std::int64_t, 12> kSemitone = {1073741824, 1137589835, 1205234447, 1276901417,
                                                    1352829926, 1433273380, 1518500250, 1608794974,
                                                    1704458901, 1805811301, 1913190429, 2026954652};
// 440 × 2^32 / 44100, rounded down.
constexpr std::int64_t kA4Step = 42852281;    // 440 Hz
constexpr std::int64_t kHalfPi = 1686629713;  // π/2 × 2^30

// sin(x) for 0 ≤ x ≤ π/2, x and the result scaled by 2^30, by its series.
std::int64_t SeriesSine(std::int64_t x) {
  std::int64_t term = x;
  std::int64_t sum = x;
  for (std::int64_t k = 1; k <= 7; ++k) {
    // Each term is the last one times -x² / (2k(2k + 1)). Shifting by 30 after each product keeps
    // the next one within 64 bits.
    term = -(((term * x) >> 30) * x >> 30) / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

using SineTableType = std::array<std::int32_t, kTableSize + 1>;

// Built on the first call. The extra last entry closes the turn, so SineFrom can read index + 1
// even at index 4095.
const SineTableType& SineTable() {
  static const SineTableType table = [] {
    std::array<std::int32_t, kTableSize + 1> t{};
    constexpr int kQuarter = kTableSize / 4;
    for (int i = 0; i <= kQuarter; ++i) {
      std::int64_t s = SeriesSine(kHalfPi * i / kQuarter);
      auto v =
          static_cast<std::int32_t>(std::min<std::int64_t>((s * 32767 + (1 << 29)) >> 30, 32767));
      // The four quadrants mirror the first one; indices in std::size_t so no sum wraps as int.
      const auto k = static_cast<std::size_t>(i);
      constexpr auto q = static_cast<std::size_t>(kQuarter);
      // For i = 1 the four writes go to entries 1, 2047, 2049 and 4095.
      t[k] = v;
      t[2 * q - k] = v;
      t[2 * q + k] = -v;
      t[t.size() - 1 - k] = -v;
    }
    return t;
  }();
  return table;
}

// The top 12 bits of the phase pick the entry and the next 16 blend it with its neighbour. Phase
// 2^30, a quarter turn, gives index 1024 and fraction 0.
std::int32_t SineFrom(const SineTableType& table, std::uint32_t phase) {
  std::uint32_t index = phase >> (32 - kTableBits);
  std::int64_t fraction = (phase >> (16 - kTableBits)) & 0xFFFF;
  std::int64_t a = table[index];
  std::int64_t b = table[index + 1];
  return static_cast<std::int32_t>(a + (((b - a) * fraction) >> 16));
}

constexpr std::int64_t kFullEnvelope = 1 << 16;

// The stages multiply, so attack and release may overlap in a short note. With an attack of 220
// frames, frame 110 is at half level, 32768. The last frame has left = 0 and is silent when a
// release is set.
std::int64_t Envelope(const Tone& tone, std::int64_t n) {
  std::int64_t level = kFullEnvelope;
  if (n < tone.attack) level = level * n / tone.attack;
  if (tone.decay > 0) level = level * tone.decay / (tone.decay + n);
  std::int64_t left = tone.length - 1 - n;
  if (left < tone.release) level = level * left / tone.release;
  return level;
}

std::uint32_t StepAt(const Tone& tone, std::int64_t n) {
  if (tone.endStep == 0 || tone.slide <= 0) return tone.step;
  std::int64_t along = std::min(n, tone.slide);
  std::int64_t from = tone.step;
  std::int64_t to = tone.endStep;
  return static_cast<std::uint32_t>(from + (to - from) * along / tone.slide);
}

}  // namespace

// The octave is rounded down, which keeps the semitone in 0 to 11 for notes below A as well. Note
// 60 is 9 below 69, giving octave -1 and semitone 3.
std::uint32_t NoteStep(int midiNote) {
  int fromA = midiNote - 69;
  int octave = fromA >= 0 ? fromA / 12 : -((-fromA + 11) / 12);
  int semitone = fromA - octave * 12;
  std::int64_t step = (kA4Step * kSemitone[static_cast<std::size_t>(semitone)]) >> 30;
  step = octave >= 0 ? step << octave : step >> -octave;
  return static_cast<std::uint32_t>(step);
}

std::uint32_t HertzStep(int hertz) {
  return static_cast<std::uint32_t>((std::int64_t{hertz} << 32) / kRate);
}

std::int32_t Sine(std::uint32_t phase) { return SineFrom(SineTable(), phase); }

Mix::Mix(std::int64_t frames, bool looping)
    : frames_(frames), looping_(looping), samples_(static_cast<std::size_t>(frames) * 2, 0) {}

void Mix::Add(const Tone& tone) {
  // The envelope and the pitch slide are worked out every kBlock frames and drawn straight in
  // between: far cheaper, and the curve is smooth at that scale.
  constexpr std::int64_t kBlock = 32;
  const SineTableType& table = SineTable();
  std::uint32_t phase = 0;
  std::uint32_t noise = tone.noiseSeed;
  std::int64_t lastNoise = 0;
  std::int64_t at = tone.start;
  // The second remainder handles a negative start: -100 in a loop of 1000 frames becomes 900.
  if (looping_) at = ((at % frames_) + frames_) % frames_;
  for (std::int64_t blockStart = 0; blockStart < tone.length; blockStart += kBlock) {
    std::int64_t blockEnd = std::min(blockStart + kBlock, tone.length);
    std::int64_t fromLevel = Envelope(tone, blockStart);
    // Envelope must not be asked for the frame at tone.length: left would be -1 there, which gives
    // a negative level, or a division by zero when release is 0.
    std::int64_t toLevel = blockEnd == tone.length ? 0 : Envelope(tone, blockEnd);
    std::uint32_t step = StepAt(tone, blockStart);
    std::int64_t span = blockEnd - blockStart;
    std::int64_t levelFine = fromLevel << 16;  // the level with 16 more bits
    std::int64_t slope = ((toLevel - fromLevel) << 16) / span;
    for (std::int64_t n = blockStart; n < blockEnd; ++n, ++at, levelFine += slope) {
      if (looping_ && at >= frames_) at -= frames_;
      std::int64_t level = levelFine >> 16;
      // Frames outside the mix or at zero level add nothing, but the phase still advances so the
      // wave is in the right place when it is heard again.
      if (at < 0 || at >= frames_ || level == 0) {
        phase += step;
        continue;
      }
      std::int64_t wave = 0;
      if (tone.noise) {
        noise = noise * 1664525u + 1013904223u;
        std::int64_t white = static_cast<std::int64_t>(noise >> 16) - 32768;
        wave = (white - lastNoise) / 2;  // a first difference: hiss rather than rumble
        lastNoise = white;
      } else {
        for (std::uint32_t h = 0; h < tone.harmonics.size(); ++h) {
          int g = tone.harmonics[h];
          // The product wraps at 2^32, a whole turn, so the harmonic stays in phase.
          if (g != 0) wave += (std::int64_t{SineFrom(table, phase * (h + 1))} * g) >> 15;
        }
      }
      std::int64_t value = (((wave * level) >> 16) * tone.gain) >> 15;
      samples_[static_cast<std::size_t>(at) * 2] += value * (256 - tone.pan) >> 8;
      samples_[static_cast<std::size_t>(at) * 2 + 1] += value * tone.pan >> 8;
      phase += step;
    }
  }
}

// Starting loudest at 1 avoids dividing by zero for a silent mix. With loudest 50000 and peak
// 20000, a sample of 25000 becomes 10000.
PcmClip Mix::Finish(int peak) const {
  std::int64_t loudest = 1;
  for (std::int64_t s : samples_) loudest = std::max(loudest, std::abs(s));
  PcmClip clip;
  clip.samples.resize(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    std::int64_t scaled = samples_[i] * peak / loudest;
    clip.samples[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(scaled, -32767, 32767));
  }
  return clip;
}

}  // namespace m3::synth
