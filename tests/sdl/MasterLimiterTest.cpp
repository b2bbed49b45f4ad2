// The master mix with the music at full volume and clearing sounds over it: never at full scale,
// a lone clearing sound as loud as before, and turned down by a smooth gain rather than clipped.
#if MATCH3_HAS_WINDOW

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "media/sound/Sounds.h"
#include "platform/headless/HeadlessRuntime.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/view/MasterLimiter.h"

namespace m3 {
namespace {

constexpr int kFullScale = 32767;

// Clips started together in one frame, each at volume 1, summed as the bus sums them; the music
// plays from `musicFrom` frames into its loop.
std::vector<float> Together(const std::vector<std::string>& clips, int musicFrom, int frames) {
  std::vector<float> mix(static_cast<std::size_t>(frames) * 2, 0.0f);
  const PcmClip& music = Clip(MusicClipNames().front());
  const std::size_t loop = music.samples.size();
  for (std::size_t i = 0; i < mix.size(); ++i) {
    mix[i] += music.samples[(static_cast<std::size_t>(musicFrom) * 2 + i) % loop];
  }
  for (const std::string& name : clips) {
    const PcmClip& clip = Clip(name);
    for (std::size_t i = 0; i < std::min(mix.size(), clip.samples.size()); ++i) {
      mix[i] += clip.samples[i];
    }
  }
  return mix;
}

std::vector<std::int16_t> Limited(const std::vector<float>& mix) {
  std::vector<std::int16_t> out(mix.size());
  MasterLimiter limiter;
  limiter.Process(mix.data(), out.data(), static_cast<int>(mix.size() / 2));
  return out;
}

float Peak(const std::vector<float>& mix) {
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  return peak;
}

int Peak(const std::vector<std::int16_t>& out) {
  int peak = 0;
  for (std::int16_t s : out) peak = std::max(peak, std::abs(int{s}));
  return peak;
}

float Decibels(float a, float b) { return 20.0f * std::log10(a / b); }

constexpr int kFrames = 44100;  // longer than any clearing sound

TEST(MasterMix, EveryClearingSoundAtOnceOverTheMusicNeverReachesFullScale) {
  for (const int musicFrom : {0, 22050, 100000}) {
    const std::vector<float> mix = Together(ClearingClipNames(), musicFrom, kFrames);
    ASSERT_GT(Peak(mix), static_cast<float>(kFullScale)) << "the case would not clip anyway";
    EXPECT_LT(Peak(Limited(mix)), kFullScale) << "music from frame " << musicFrom;
  }
}

TEST(MasterMix, ALoneClearingSoundOverTheMusicPeaksWithinHalfADecibelOfAPlainSum) {
  for (const std::string& name : ClearingClipNames()) {
    const std::vector<float> mix = Together({name}, 0, kFrames);
    // A plain sum, as SDL_mixer makes it, stops at full scale.
    const float plain = std::min(Peak(mix), static_cast<float>(kFullScale));
    const int limited = Peak(Limited(mix));
    EXPECT_LT(limited, kFullScale) << name;
    EXPECT_GT(Decibels(static_cast<float>(limited), plain), -0.5f) << name;
  }
}

// What a clamp would do is cut the loudest samples flat; the limiter scales the waveform by a
// gain that moves a little from one frame to the next, and lets quiet sound through unchanged.
TEST(MasterMix, LoudMomentsAreTurnedDownBySmoothGainAndQuietOnesPassUnchanged) {
  const std::vector<float> mix = Together(ClearingClipNames(), 0, kFrames);
  const std::vector<std::int16_t> out = Limited(mix);
  const auto delay = static_cast<std::size_t>(MasterLimiter().delayFrames()) * 2;
  float lowest = 1.0f;
  float lastGain = 1.0f;
  float steepest = 0.0f;
  for (std::size_t i = delay; i < out.size(); i += 2) {
    const float in = mix[i - delay];
    if (std::fabs(in) < 2000.0f) continue;
    const float gain = static_cast<float>(out[i]) / in;
    EXPECT_GT(gain, 0.0f) << "sample " << i;
    EXPECT_LE(gain, 1.001f) << "sample " << i;
    lowest = std::min(lowest, gain);
    steepest = std::max(steepest, std::fabs(gain - lastGain));
    lastGain = gain;
  }
  EXPECT_LT(lowest, 0.9f) << "the loud moment was not turned down";
  EXPECT_LT(steepest, 0.05f) << "the gain jumps: the peaks are cut, not scaled";

  std::vector<float> quiet(2000, 0.0f);
  for (std::size_t i = 0; i < quiet.size(); ++i) quiet[i] = 9000.0f * std::sin(0.01f * i);
  const std::vector<std::int16_t> passed = Limited(quiet);
  for (std::size_t i = delay; i < quiet.size(); ++i) {
    ASSERT_EQ(passed[i], static_cast<std::int16_t>(std::lround(quiet[i - delay]))) << i;
  }
}

// The real mixer, recorded through SDL's disk audio driver: a loud loop and four loud one-shots
// started in one frame.
TEST(MasterMix, TheMixerSendsItsChannelsThroughTheLimiter) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("match3-mix-" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  auto runtime = MakeHeadlessRuntime();
  auto& source = runtime->CreateEmpty("music").Add<AudioSource>();
  source.clip = "loud";
  source.loop = true;
  {
    AudioMixer mixer(
        true,
        [](const std::string&) {
          static const std::vector<std::int16_t> loud(std::size_t{44100} * 2, 20000);
          return SoundView{loud.data(), loud.size(), 44100, 2};
        },
        runtime->log());
    ASSERT_FALSE(mixer.muted());
    source.Play();
    for (int i = 0; i < 4; ++i) source.PlayOneShot("loud");
    // The driver runs from the moment the device opens and may have written silence already:
    // wait for half a second more written once the channels have started, however fast the
    // driver goes; no time is asserted.
    const auto written = [&file] {
      std::error_code error;
      const auto size = std::filesystem::file_size(file, error);
      return error ? std::uintmax_t{0} : size;
    };
    mixer.Sync(*runtime);
    const std::uintmax_t before = written();
    for (int i = 0; i < 6000 && written() < before + 44100 * 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_DISKAUDIODELAY");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> recorded;
  std::int16_t s = 0;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) recorded.push_back(s);
  std::filesystem::remove(file);
  ASSERT_GE(recorded.size(), std::size_t{44100});
  EXPECT_LT(Peak(recorded), kFullScale);
  EXPECT_GT(Peak(recorded), 30000) << "the limiter let too little through";
}

}  // namespace
}  // namespace m3

#endif
