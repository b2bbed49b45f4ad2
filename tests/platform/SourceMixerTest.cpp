// The mixing rules every sound device follows: a source's clip on a channel of its own, restarted
// only by Play, stopped with its source; one-shots on free channels; requests drained even with
// no device.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRuntime.h"
#include "platform/view/SourceMixer.h"

namespace m3 {
namespace {

// A device of four channels that writes down what it is told. A clip named "missing" does not
// exist; `Finish` lets a channel run out as a clip that was not looped does.
class RecordingChannels : public MixerChannels {
 public:
  struct Channel {
    std::string clip;
    bool loop = false;
    float volume = 0.0f;
  };

  int Play(const std::string& clip, bool loop, float volume) override {
    if (clip == "missing") return -1;
    for (int c = 0; c < 4; ++c) {
      if (!playing.contains(c)) {
        playing[c] = {clip, loop, volume};
        log.push_back("play " + clip + " on " + std::to_string(c));
        return c;
      }
    }
    return -1;
  }
  void Halt(int channel) override {
    playing.erase(channel);
    log.push_back("halt " + std::to_string(channel));
  }
  void SetVolume(int channel, float volume) override { playing.at(channel).volume = volume; }
  [[nodiscard]] bool Holds(int channel, const std::string& clip) const override {
    auto found = playing.find(channel);
    return found != playing.end() && found->second.clip == clip;
  }
  void Finish(int channel) { playing.erase(channel); }

  std::map<int, Channel> playing;
  std::vector<std::string> log;
};

class SourceMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = MakeHeadlessRuntime();
    music = &runtime->CreateEmpty("music").Add<AudioSource>();
    music->clip = "theme";
  }
  std::vector<std::string> Sync() {
    channels.log.clear();
    mixer.Sync(*runtime);
    return channels.log;
  }

  std::unique_ptr<Runtime> runtime;
  AudioSource* music = nullptr;
  RecordingChannels channels;
  SourceMixer mixer{&channels};
};

using Log = std::vector<std::string>;

TEST_F(SourceMixerTest, ASourcePlaysOnceOnItsOwnChannelUntilPlayedAgain) {
  EXPECT_EQ(Sync(), Log{});  // not asked to play yet
  music->loop = true;
  music->volume = 0.5f;
  music->Play();
  EXPECT_EQ(Sync(), Log{"play theme on 0"});
  EXPECT_TRUE(channels.playing.at(0).loop);
  EXPECT_FLOAT_EQ(channels.playing.at(0).volume, 0.5f);
  EXPECT_EQ(Sync(), Log{});  // playing: left alone

  music->volume = 0.25f;  // a volume change reaches the channel without a restart
  EXPECT_EQ(Sync(), Log{});
  EXPECT_FLOAT_EQ(channels.playing.at(0).volume, 0.25f);

  music->Play();
  EXPECT_EQ(Sync(), (Log{"halt 0", "play theme on 0"}));
  music->clip = "other";
  EXPECT_EQ(Sync(), (Log{"halt 0", "play other on 0"}));
}

TEST_F(SourceMixerTest, AFinishedClipIsNotStartedAgainWithoutAPlay) {
  music->Play();
  Sync();
  channels.Finish(0);
  EXPECT_EQ(Sync(), Log{});
  // Another clip on that channel now is not this source's to stop.
  channels.Play("clear1", false, 1.0f);
  music->Stop();
  EXPECT_EQ(Sync(), Log{});
  EXPECT_TRUE(channels.Holds(0, "clear1"));
}

TEST_F(SourceMixerTest, StoppingHidingOrDestroyingTheSourceHaltsItsChannel) {
  const struct {
    const char* how;
    void (*end)(Runtime&, AudioSource&);
  } cases[] = {
      {"stopped", [](Runtime&, AudioSource& s) { s.Stop(); }},
      {"hidden", [](Runtime&, AudioSource& s) { s.object().SetActive(false); }},
      {"destroyed",
       [](Runtime& rt, AudioSource& s) {
         rt.Destroy(s.object());
         rt.Step();
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    channels = RecordingChannels{};
    mixer = SourceMixer{&channels};
    music->Play();
    Sync();
    c.end(*runtime, *music);
    EXPECT_EQ(Sync(), Log{"halt 0"}) << c.how;
  }
}

TEST_F(SourceMixerTest, OneShotsTakeFreeChannelsAtTheirScaleAndAreDrained) {
  music->volume = 0.5f;
  music->PlayOneShot("clear1", 0.5f);
  music->PlayOneShot("missing");  // an unknown clip is skipped
  music->PlayOneShot("clear2");
  EXPECT_EQ(Sync(), (Log{"play clear1 on 0", "play clear2 on 1"}));
  EXPECT_FLOAT_EQ(channels.playing.at(0).volume, 0.25f);
  EXPECT_FLOAT_EQ(channels.playing.at(1).volume, 0.5f);
  EXPECT_TRUE(music->oneShots.empty());
  EXPECT_EQ(Sync(), Log{});  // played once

  music->object().SetActive(false);  // a hidden source's one-shots are dropped
  music->PlayOneShot("clear1");
  EXPECT_EQ(Sync(), Log{});
  EXPECT_TRUE(music->oneShots.empty());
}

TEST(SourceMixerWithoutDevice, RequestsAreStillDrained) {
  auto runtime = MakeHeadlessRuntime();
  auto& source = runtime->CreateEmpty("sound").Add<AudioSource>();
  SourceMixer mixer(nullptr);
  source.PlayOneShot("clear1");
  source.Play();
  mixer.Sync(*runtime);
  EXPECT_TRUE(source.oneShots.empty());
}

}  // namespace
}  // namespace m3
