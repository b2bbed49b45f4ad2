// The sounds the program synthesises: lengths, headroom, click-free edges, seamless loops and
// the same samples every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/sound/Sounds.h"
#include "media/sound/Synth.h"

namespace m3 {
namespace {

std::uint64_t Fingerprint(const std::vector<std::int16_t>& samples) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::int16_t s : samples) {
    hash ^= static_cast<std::uint16_t>(s);
    hash *= 1099511628211ull;
  }
  return hash;
}

int Peak(const PcmClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(int{s}));
  return peak;
}

// The biggest jump between neighbouring frames of one channel, the loop's join excluded.
int BiggestStep(const PcmClip& clip, int channel) {
  int biggest = 0;
  for (std::size_t i = channel + 2; i < clip.samples.size(); i += 2) {
    biggest = std::max(biggest, std::abs(clip.samples[i] - clip.samples[i - 2]));
  }
  return biggest;
}

TEST(SoundCatalogue, OffersClearingSoundsAndMusicByName) {
  std::vector<std::string> clearing = ClearingClipNames();
  std::vector<std::string> music = MusicClipNames();
  ASSERT_GE(clearing.size(), 4u);
  ASSERT_GE(music.size(), 3u);
  for (std::size_t i = 0; i < clearing.size(); ++i) {
    EXPECT_EQ(clearing[i], "clear" + std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < music.size(); ++i) {
    EXPECT_EQ(music[i], "music" + std::to_string(i + 1));
  }
  EXPECT_EQ(&Clip("clear1"), &Clip("clear1"));
}

// The window learns every length from the recipes at start and makes a clip only when it first
// plays; the music's rotation waits out each loop by that length, so it must be the clip's own.
TEST(SoundCatalogue, LengthsFromTheRecipesAreTheSynthesisedLengths) {
  for (const auto& names : {ClearingClipNames(), MusicClipNames(), {std::string("clear99")}}) {
    for (const std::string& name : names) {
      EXPECT_EQ(ClipSeconds(name), MakeClip(name).seconds()) << name;
    }
  }
}

TEST(SoundCatalogue, UnknownNameGivesShortSilence) {
  EXPECT_FALSE(HasClip("clear99"));
  const PcmClip& clip = Clip("clear99");
  EXPECT_GT(clip.seconds(), 0.0f);
  EXPECT_EQ(Peak(clip), 0);
}

TEST(ClearingSounds, AreShortLoudEnoughAndNeverClip) {
  for (const std::string& name : ClearingClipNames()) {
    SCOPED_TRACE(name);
    const PcmClip& clip = Clip(name);
    ASSERT_EQ(clip.samples.size() % 2, 0u);
    EXPECT_GE(clip.seconds(), 0.05f);
    EXPECT_LE(clip.seconds(), 0.5f);
    EXPECT_GT(Peak(clip), 8000);
    EXPECT_LT(Peak(clip), 32767);
  }
}

TEST(ClearingSounds, FadeInAndOutWithoutAClick) {
  for (const std::string& name : ClearingClipNames()) {
    SCOPED_TRACE(name);
    const PcmClip& clip = Clip(name);
    int peak = Peak(clip);
    std::size_t n = clip.samples.size();
    EXPECT_EQ(clip.samples[0], 0);
    EXPECT_EQ(clip.samples[1], 0);
    EXPECT_LE(std::abs(clip.samples[n - 2]), peak / 100);
    EXPECT_LE(std::abs(clip.samples[n - 1]), peak / 100);
    // The first half millisecond is still well below full loudness: the sound rises.
    for (std::size_t i = 0; i < 44; ++i) EXPECT_LT(std::abs(clip.samples[i]), peak / 4) << i;
  }
}

TEST(MusicLoops, LastBetweenEightAndTwentySecondsAndNeverClip) {
  for (const std::string& name : MusicClipNames()) {
    SCOPED_TRACE(name);
    const PcmClip& clip = Clip(name);
    ASSERT_EQ(clip.samples.size() % 2, 0u);
    EXPECT_GE(clip.seconds(), 8.0f);
    EXPECT_LE(clip.seconds(), 20.0f);
    EXPECT_GT(Peak(clip), 8000);
    EXPECT_LT(Peak(clip), 32767);
  }
}

// One channel of the last and first ten milliseconds of a loop, in playing order: the join lies
// between the two halves.
std::vector<int> AroundTheJoin(const PcmClip& clip, int channel, std::size_t frames) {
  std::size_t total = clip.samples.size() / 2;
  std::vector<int> ring;
  for (std::size_t i = total - frames; i < total + frames; ++i) {
    ring.push_back(clip.samples[(i % total) * 2 + static_cast<std::size_t>(channel)]);
  }
  return ring;
}

TEST(MusicLoops, JoinEndToStartWithoutASeam) {
  // Played on a loop, the last frame is followed by the first. Where a ringing note was cut off
  // at the end, the wave bends sharply there; carried on over the join it bends no more than
  // anywhere near it. So the bend (second difference) at the join must be no bigger than the
  // biggest bend within ten milliseconds of it.
  constexpr std::size_t kFrames = 441;
  for (const std::string& name : MusicClipNames()) {
    SCOPED_TRACE(name);
    const PcmClip& clip = Clip(name);
    for (int channel = 0; channel < 2; ++channel) {
      std::vector<int> ring = AroundTheJoin(clip, channel, kFrames);
      auto bend = [&](std::size_t i) { return std::abs(ring[i + 1] - 2 * ring[i] + ring[i - 1]); };
      int atJoin = std::max(bend(kFrames - 1), bend(kFrames));
      int nearby = 0;
      for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
        if (i != kFrames - 1 && i != kFrames) nearby = std::max(nearby, bend(i));
      }
      EXPECT_LE(atJoin, nearby) << "channel " << channel;
      EXPECT_LE(std::abs(ring[kFrames] - ring[kFrames - 1]), BiggestStep(clip, channel));
    }
  }
}

TEST(SoundDeterminism, SynthesisingTwiceGivesTheSameSamples) {
  for (const auto& names : {ClearingClipNames(), MusicClipNames()}) {
    for (const std::string& name : names) {
      EXPECT_EQ(Fingerprint(MakeClip(name).samples), Fingerprint(Clip(name).samples)) << name;
    }
  }
}

TEST(SoundDeterminism, SamplesMatchTheRecordedSounds) {
  // Synthesis uses whole numbers only, so these hold on every machine and compiler. When a
  // recipe is changed on purpose, listen to it and record its fingerprint here.
  struct Recorded {
    const char* name;
    std::uint64_t fingerprint;
  };
  const Recorded recorded[] = {{"clear1", 16896072898993057487ull},
                               {"clear4", 3191359324672529347ull},
                               {"music2", 16291547819100404671ull}};
  for (const Recorded& r : recorded) {
    EXPECT_EQ(Fingerprint(Clip(r.name).samples), r.fingerprint) << r.name;
  }
}

TEST(Synth, SineTableAndPitchesAreExact) {
  EXPECT_EQ(synth::Sine(0), 0);
  EXPECT_EQ(synth::Sine(1u << 30), 32767);
  EXPECT_EQ(synth::Sine(3u << 30), -32767);
  EXPECT_LE(std::abs(synth::Sine(1u << 31)), 1);
  // An octave doubles the step; A4 is 440 Hz.
  EXPECT_NEAR(synth::NoteStep(69), synth::HertzStep(440), 1);
  EXPECT_NEAR(synth::NoteStep(81), 2 * synth::NoteStep(69), 1);
  EXPECT_NEAR(synth::NoteStep(57), synth::NoteStep(69) / 2.0, 1);
  EXPECT_NEAR(synth::NoteStep(76), 64205915, 100);  // E5: 659.255 Hz × 2^32 / 44100
}

TEST(Synth, LoopingMixCarriesANoteOverTheEndToTheStart) {
  synth::Mix mix(1000, true);
  synth::Tone tone;
  tone.start = 900;
  tone.length = 300;
  tone.step = synth::HertzStep(441);
  tone.attack = 10;
  tone.release = 10;
  mix.Add(tone);
  PcmClip clip = mix.Finish(20000);
  constexpr std::size_t kChannels = 2;
  EXPECT_NE(clip.samples[kChannels * 100], 0);  // frame 100 is the note's 200th frame
  EXPECT_EQ(clip.samples[kChannels * 500], 0);
}

}  // namespace
}  // namespace m3
