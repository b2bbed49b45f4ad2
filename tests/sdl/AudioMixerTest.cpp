// Sound without a sound card: the game goes on, muted, after one warning.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/HeadlessRuntime.h"
#include "platform/sdl/AudioMixer.h"

namespace m3 {
namespace {

TEST(AudioMixerTest, NoDeviceMeansOneWarningAndRequestsStillDrained) {
  // A driver that does not exist stands for a machine without a sound card.
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto runtime = MakeHeadlessRuntime();
  Object& o = runtime->CreateEmpty("sound");
  auto& source = o.Add<AudioSource>();
  {
    AudioMixer mixer(true, {}, runtime->log());
    EXPECT_TRUE(mixer.muted());
    for (int frame = 0; frame < 3; ++frame) {
      source.PlayOneShot("clear1", 0.5f);
      source.Play();
      mixer.Sync(*runtime);
      EXPECT_TRUE(source.oneShots.empty());
    }
  }
  ::unsetenv("SDL_AUDIODRIVER");
  std::vector<std::string> warnings;
  for (const auto& line : runtime->log().lines()) {
    if (line.level == Log::Level::Warning) warnings.push_back(line.text);
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("muted"), std::string::npos) << warnings[0];
}

TEST(AudioMixerTest, ClipLengthsAreKnownWithOrWithoutSound) {
  static const std::vector<std::int16_t> twoSeconds(44100 * 2 * 2, 0);
  Assets assets;
  assets.sound = [](const std::string&) {
    return SoundView{twoSeconds.data(), twoSeconds.size(), 44100, 2};
  };
  assets.soundNames = {"test-loop"};
  RegisterClipLengths(assets);
  EXPECT_FLOAT_EQ(AudioClips::Length("test-loop"), 2.0f);
}

}  // namespace
}  // namespace m3

#endif
