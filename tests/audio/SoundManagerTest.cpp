// The level's sound: music muted by volume, clearing sounds drawn from the one random source.
#include <gtest/gtest.h>

#include <optional>

#include "audio/SoundManager.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessRuntime.h"

namespace m3 {
namespace {

// Checks how the sound manager follows the stored "Sound" preference and which clearing sound it
// plays. LevelSound stores the preference, scripts the draws, then starts a scene holding one
// manager, its clearing sources and its music source. Tests ask the manager for a noise or a
// volume adjustment and read back volumes, play counts and draw counts. The preference has to be
// written before the scene starts, because the starting volume already depends on it.
struct LevelSound {
  std::unique_ptr<Runtime> runtime = MakeHeadlessRuntime();
  SoundManager* sound = nullptr;

  LevelSound(std::optional<int> stored, std::vector<std::int64_t> draws, int sources = 3) {
    if (stored) runtime->preferences().SetInt("Sound", *stored);
    runtime->SetRandom(std::make_unique<ScriptedRandom>(std::move(draws)));
    runtime->RegisterScene("SampleScene", [sources](Runtime& rt) {
      Object& manager = rt.CreateEmpty("SoundManager");
      auto& sm = manager.Add<SoundManager>();
      for (int i = 0; i < sources; ++i) {
        Object& source = rt.CreateEmpty("DestroyNoise" + std::to_string(i), {}, &manager);
        source.Add<AudioSource>().clip = "clear" + std::to_string(i + 1);
        // Sources are listed in index order, so a scripted draw of 2 plays the third one.
        sm.destroyNoise.push_back(source.GetRef<AudioSource>());
      }
      Object& music = rt.CreateEmpty("BackgroundMusic", {}, &manager);
      music.Add<AudioSource>().clip = "music1";
      sm.backgroundMusic = music.GetRef<AudioSource>();
    });
    runtime->StartFirstScene("SampleScene");
    sound = runtime->Find<SoundManager>();
  }
  AudioSource& music() const { return *sound->backgroundMusic; }
  std::vector<int> plays() const {
    std::vector<int> counts;
    for (const auto& s : sound->destroyNoise) counts.push_back(s->playRequests);
    return counts;
  }
};

TEST(SoundManager, SoundOffPlaysTheMusicSilentlyAndNoClearingSound) {
  LevelSound level(0, {});  // no draws scripted: a draw would throw
  EXPECT_TRUE(level.music().playing);
  EXPECT_EQ(level.music().volume, 0.0f);
  level.sound->PlayRandomDestroyNoise();
  EXPECT_EQ(level.plays(), (std::vector<int>{0, 0, 0}));
  // The switch turns sound on: the same tune goes on at full volume, not restarted.
  level.runtime->preferences().SetInt("Sound", 1);
  level.sound->adjustVolume();
  EXPECT_EQ(level.music().volume, 1.0f);
  // The single request dates from the scene start: the music was already playing at volume 0.
  EXPECT_EQ(level.music().playRequests, 1);
}

TEST(SoundManager, NoStoredKeyMeansSoundOnAndTheSwitchUntouchedChangesNothing) {
  LevelSound level(std::nullopt, {2});
  EXPECT_EQ(level.music().volume, 1.0f);
  level.sound->PlayRandomDestroyNoise();
  EXPECT_EQ(level.plays(), (std::vector<int>{0, 0, 1}));
  // Neither on (1) nor off (0) would set 0.25, so finding it again shows that adjustVolume leaves
  // the volume alone while no key is stored.
  level.music().volume = 0.25f;
  level.sound->adjustVolume();
  EXPECT_EQ(level.music().volume, 0.25f);
}

TEST(SoundManager, EveryClearedPieceDrawsItsOwnSoundAndSharedSourcesRestart) {
  // Draws 0, 2, 2, 1, 0 pick source 0 twice, source 1 once and source 2 twice, which gives the
  // counts 2, 1, 2.
  LevelSound level(1, {0, 2, 2, 1, 0});
  for (int piece = 0; piece < 5; ++piece) level.sound->PlayRandomDestroyNoise();
  EXPECT_EQ(level.plays(), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(level.runtime->random().drawCount(), 5);
}

TEST(SoundManager, AnOddStoredValueIsReportedAndCountsAsOn) {
  LevelSound level(7, {1});
  ASSERT_EQ(level.runtime->log().lines().size(), 1u);
  EXPECT_EQ(level.runtime->log().lines()[0].text,
            "Preference \"Sound\" holds 7, which is neither 0 (off) nor 1 (on): sound is treated "
            "as on");
  EXPECT_EQ(level.music().volume, 1.0f);
  level.sound->PlayRandomDestroyNoise();
  EXPECT_EQ(level.plays(), (std::vector<int>{0, 1, 0}));
}

TEST(SoundManager, NoClearingSourcesMeansNoDrawAndNoSound) {
  // The script is empty too, so an attempt to draw would throw before the count is checked.
  LevelSound level(1, {}, 0);
  level.sound->PlayRandomDestroyNoise();
  EXPECT_EQ(level.runtime->random().drawCount(), 0);
}

}  // namespace
}  // namespace m3
