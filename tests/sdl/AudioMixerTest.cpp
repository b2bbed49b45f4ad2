// Sound without a sound card: the game goes on, muted, after one warning.
#if MATCH3_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/headless/HeadlessRuntime.h"
#include "platform/sdl/AudioMixer.h"

namespace m3 {
namespace {

// Audio requests are made on an AudioSource, and the mixer picks them up when Sync is called on
// the runtime. The tests look at what reached SDL_mixer through Mix_Playing(-1), which counts the
// busy channels. SDL_AUDIODRIVER has to be set before an AudioMixer is built, because SDL reads it
// when audio is opened. The last two tests need no mixer: they check how RegisterClipLengths fills
// the lengths that AudioClips::Length returns.
TEST(AudioMixerTest, NoDeviceMeansOneWarningAndRequestsStillDrained) {
  // A driver that does not exist stands for a machine without a sound card.
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto runtime = MakeHeadlessRuntime();
  Object& o = runtime->CreateEmpty("sound");
  auto& source = o.Add<AudioSource>();
  {
    // The inner block closes the mixer before the driver variable is cleared and the log is read.
    AudioMixer mixer(true, {}, runtime->log());
    EXPECT_TRUE(mixer.muted());
    // Three frames, so that a warning repeated on each Sync would show up as more than one line.
    for (int frame = 0; frame < 3; ++frame) {
      source.PlayOneShot("clear1", 0.5f);
      source.Play();
      mixer.Sync(*runtime);
      // Being muted must still empty the queue, or it would grow by one request a frame.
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

// SDL's dummy audio driver mixes into nothing but keeps the channels' state honest.
class DummyDevice : public ::testing::Test {
 protected:
  // The driver is chosen before the mixer opens audio; the other order would try the machine's
  // real device.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    runtime = MakeHeadlessRuntime();
    source = &runtime->CreateEmpty("music").Add<AudioSource>();
    source->clip = "loop";
    mixer = std::make_unique<AudioMixer>(true, Sounds, runtime->log());
    ASSERT_FALSE(mixer->muted());
  }
  void TearDown() override {
    // The mixer was built on the runtime's log, so it goes while the runtime is still alive.
    mixer.reset();
    ::unsetenv("SDL_AUDIODRIVER");
  }
  static SoundView Sounds(const std::string& name) {
    // 44100 frames of 2 channels are 88200 samples, one second of sound. The vector is static
    // because the returned view only points into it.
    static const std::vector<std::int16_t> second(std::size_t{44100} * 2, 1000);
    if (name == "missing") return {};
    return {second.data(), second.size(), 44100, 2};
  }

  std::unique_ptr<Runtime> runtime;
  AudioSource* source = nullptr;
  std::unique_ptr<AudioMixer> mixer;
};

TEST_F(DummyDevice, PlayStopAndOneShotsUseTheMixersChannels) {
  mixer->Sync(*runtime);
  EXPECT_EQ(Mix_Playing(-1), 0);

  // The clip lasts one second, so without looping it could end by itself and upset the counts
  // below.
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  mixer->Sync(*runtime);
  EXPECT_EQ(Mix_Playing(-1), 1);
  mixer->Sync(*runtime);  // a playing source is not restarted every frame
  EXPECT_EQ(Mix_Playing(-1), 1);

  source->PlayOneShot("clear1", 0.5f);
  source->PlayOneShot("missing");  // an unknown clip is skipped
  mixer->Sync(*runtime);
  // The looping source and "clear1" make two; "missing" takes no channel, yet its request leaves
  // the queue too.
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_TRUE(source->oneShots.empty());

  source->Stop();
  mixer->Sync(*runtime);
  EXPECT_EQ(Mix_Playing(-1), 1);  // the one-shot plays on

  source->Play();
  mixer->Sync(*runtime);
  EXPECT_EQ(Mix_Playing(-1), 2);
  source->object().SetActive(false);  // a hidden source falls silent
  mixer->Sync(*runtime);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(DummyDevice, ADestroyedSourceFallsSilent) {
  source->loop = true;
  source->Play();
  mixer->Sync(*runtime);
  ASSERT_EQ(Mix_Playing(-1), 1);
  runtime->Destroy(source->object());
  // The source pointer is not used from here on, since its object is being destroyed.
  runtime->Step();
  mixer->Sync(*runtime);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioMixerTest, ClipLengthsAreKnownWithOrWithoutSound) {
  // 176400 samples / 2 channels / 44100 a second = 2 seconds.
  static const std::vector<std::int16_t> twoSeconds(std::size_t{44100} * 2 * 2, 0);
  Assets assets;
  assets.sound = [](const std::string&) {
    return SoundView{twoSeconds.data(), twoSeconds.size(), 44100, 2};
  };
  assets.soundNames = {"test-loop"};
  RegisterClipLengths(assets);
  EXPECT_FLOAT_EQ(AudioClips::Length("test-loop"), 2.0f);
}

TEST(AudioMixerTest, ClipLengthsGivenUpFrontLeaveTheSoundsUnmade) {
  Assets assets;
  int made = 0;
  assets.sound = [&made](const std::string&) {
    ++made;
    return SoundView{};
  };
  assets.soundSeconds = [](const std::string&) { return 3.5f; };
  assets.soundNames = {"test-long-loop"};
  RegisterClipLengths(assets);
  EXPECT_FLOAT_EQ(AudioClips::Length("test-long-loop"), 3.5f);
  // With soundSeconds set, the length comes from it, and the sound callback is not run even once.
  EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace m3

#endif
