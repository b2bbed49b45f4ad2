// The menu music: a random clip one second after the scene starts, the next one a second after the
// drawn clip's length, always at the saved volume.
#include <gtest/gtest.h>

#include "audio/MusicPlayer.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"
#include "progress/GameData.h"

namespace m3 {
namespace {

class MusicPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioClips::Register("test:short", 2.0f);
    AudioClips::Register("test:long", 30.0f);
    runtime = MakeHeadlessRuntime();
    // Draws: the long clip first, then the short one, then the long one again.
    runtime->SetRandom(std::make_unique<ScriptedRandom>(std::vector<std::int64_t>{1, 0, 1}));
    runtime->RegisterScene("Splash", [](Runtime& rt) {
      rt.CreateEmpty("GameData").Add<GameData>();
      rt.CreateEmpty("Music").Add<MusicPlayer>().clips = {"test:short", "test:long"};
    });
    runtime->StartFirstScene("Splash");
    player = runtime->Find<MusicPlayer>();
  }
  // The frames at which a clip was started, and which.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      runtime->Step();
      for (const auto& shot : player->source->oneShots) {
        starts.emplace_back(runtime->frame(), shot.clip);
        EXPECT_FLOAT_EQ(shot.volumeScale, 0.5f);
      }
      player->source->oneShots.clear();
    }
  }

  std::unique_ptr<Runtime> runtime;
  MusicPlayer* player = nullptr;
  std::vector<std::pair<std::int64_t, std::string>> starts;
};

TEST_F(MusicPlayerTest, FirstClipAfterOneSecondThenOneSecondAfterEachDrawnClip) {
  // Sixty single-precision sixtieths fall just short of one second, so the timer gets there in
  // the 61st frame.
  RunFrames(60);
  EXPECT_TRUE(starts.empty()) << "nothing before one second";
  RunFrames(1);
  ASSERT_EQ(starts.size(), 1u);
  const std::int64_t first = starts[0].first;
  EXPECT_EQ(first, 61);
  EXPECT_EQ(starts[0].second, "test:long");
  EXPECT_TRUE(player->source->loop);
  // The timer adds the frame time in single precision: the 30 s clip brings the next draw about
  // 31 s (1860 frames) later, the 2 s clip the one after about 3 s later.
  RunFrames(1860 + 180 + 5);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(static_cast<double>(starts[1].first - first), 1860.0, 1.0);
  EXPECT_EQ(starts[1].second, "test:short");
  EXPECT_NEAR(static_cast<double>(starts[2].first - starts[1].first), 180.0, 1.0);
}

TEST_F(MusicPlayerTest, ADrawWhileTheSourceIsPlayingStartsNothingButSetsTheWait) {
  RunFrames(61);
  player->source->Play();  // something else is playing through the source
  RunFrames(1862);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_FLOAT_EQ(player->newClip, 2.0f) << "the short clip was drawn all the same";
}

TEST_F(MusicPlayerTest, TheVolumeFollowsTheSavedSettingEveryFrame) {
  runtime->Find<GameData>()->saveData.volumeMusicBackground = 0.3f;
  runtime->Step();
  EXPECT_FLOAT_EQ(player->source->volume, 0.3f);
  runtime->Find<GameData>()->saveData.volumeMusicBackground = 0.9f;
  runtime->Step();
  EXPECT_FLOAT_EQ(player->source->volume, 0.9f);
}

TEST(MusicPlayerWithoutClips, SaysSoOnceAndDrawsNothing) {
  auto runtime = MakeHeadlessRuntime();
  runtime->SetRandom(std::make_unique<NoRandom>());
  runtime->RegisterScene("S", [](Runtime& rt) { rt.CreateEmpty("Music").Add<MusicPlayer>(); });
  runtime->StartFirstScene("S");
  runtime->Steps(200);
  EXPECT_EQ(runtime->log().Count("MusicPlayer: no music clips are set; playing none"), 1u);
}

}  // namespace
}  // namespace m3
