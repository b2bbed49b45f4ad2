// The progress holder: one per run, across scene loads, saving at every request and at every
// moment the application may stop.
#include <gtest/gtest.h>

#include "progress/GameData.h"
#include "progress/SaveDataFormat.h"
#include "tests/progress/ProgressTestRig.h"
#include "tests/progress/SaveFixtures.h"

namespace m3 {
namespace {

using testing_support::ProgressRig;
using testing_support::SaveFixtureBytes;

// Tests start a runtime through the rig and then reach the holder through the static
// GameData::gameData, which is set once the first scene has started.
class Holder : public ::testing::Test {
 protected:
  [[nodiscard]] SaveData OnDisk() const { return ReadSaveData(rig.FileBytes()).data; }
  ProgressRig rig;
};

TEST_F(Holder, FirstRunStartsFreshAndWritesNothingUntilTheFirstSave) {
  rig.Start();
  ASSERT_TRUE(GameData::gameData);
  EXPECT_EQ(GameData::gameData->saveData, NewSaveData());
  rig.runtime->Steps(3);
  EXPECT_FALSE(std::filesystem::exists(rig.saveFile()));
  EXPECT_EQ(rig.LogCount("Loaded"), 0u);
  // Called between frames, so the file is there as soon as Save returns; a save made inside a
  // frame waits for the frame's end.
  GameData::gameData->Save();
  // Beside the data directory, its name joined to the directory's own.
  EXPECT_TRUE(std::filesystem::exists(rig.root / "dataplayer.fun"));
  EXPECT_FALSE(std::filesystem::exists(rig.dataDirectory() / "player.fun"));
  EXPECT_EQ(OnDisk(), NewSaveData());
}

TEST_F(Holder, DataDirectoryEndingInASeparatorHoldsTheFile) {
  HeadlessOptions options;
  // The file name is joined to the directory's text as it stands: with the trailing slash the
  // result is inside/player.fun, without it insideplayer.fun beside the directory.
  options.dataDirectory = rig.root / "inside/";
  auto runtime = MakeHeadlessRuntime(options);
  runtime->RegisterScene("Splash", [](Runtime& rt) { rt.Create(GameDataTemplate(), {}); });
  runtime->StartFirstScene("Splash");
  GameData::gameData->Save();
  EXPECT_TRUE(std::filesystem::exists(rig.root / "inside" / "player.fun"));
}

TEST_F(Holder, ReadsTheStoredRecordAndUnlocksTheFirstLevel) {
  SaveData stored = NewSaveData();
  // Stored locked, which a new record's first level is not, so the unlocking done on loading can
  // be seen.
  SetLevelUnlocked(stored, 0, false);
  SetHighScoreAt(stored, 4, 900);
  stored.totalScore = 5000;
  rig.PutFile(WriteSaveData(stored));
  rig.Start();
  SetLevelUnlocked(stored, 0, true);
  EXPECT_EQ(GameData::gameData->saveData, stored);
  EXPECT_EQ(rig.LogCount("Loaded"), 1u);
}

TEST_F(Holder, SurvivesSceneLoadsAndAReloadedMenuLeavesExactlyOne) {
  rig.Start();
  GameData* first = GameData::gameData.get();
  GameData::gameData->Save();
  SetHighScoreAt(first->saveData, 2, 777);  // not saved yet
  rig.LoadAndStep("SampleScene");
  EXPECT_EQ(GameData::gameData.get(), first);
  EXPECT_EQ(rig.runtime->FindAll<GameData>().size(), 1u);
  // The menu scene creates a second holder, which has to give way to the one that came through the
  // loads.
  rig.LoadAndStep("Splash");
  EXPECT_EQ(rig.runtime->FindAll<GameData>().size(), 1u);
  rig.runtime->Step();
  EXPECT_EQ(rig.runtime->objects().size(), 1u);
  EXPECT_EQ(GameData::gameData.get(), first);
  EXPECT_EQ(HighScoreAt(first->saveData, 2), 777);
  // The duplicate wrote back what it had read; the survivor's next save writes its own record.
  EXPECT_EQ(HighScoreAt(OnDisk(), 2), 0);
  first->Save();
  EXPECT_EQ(HighScoreAt(OnDisk(), 2), 777);
}

TEST_F(Holder, PreferenceKeysHoldZeroAfterTheFirstFrame) {
  Runtime& runtime = rig.Start();
  runtime.Step();
  for (const char* key : {"isActive", "highScores", "stars"}) {
    EXPECT_TRUE(runtime.preferences().HasKey(key)) << key;
    // The default of -1 tells a missing key from a stored zero.
    EXPECT_EQ(runtime.preferences().GetInt(key, -1), 0) << key;
  }
  EXPECT_EQ(GameData::gameData->isActive, 0);
}

TEST_F(Holder, SavesOfOneFrameAreLoggedEachAndWrittenOnceAtItsEnd) {
  Runtime& runtime = rig.Start();
  // Starts true, so the check after the frame fails if the action never ran.
  bool writtenDuringFrame = true;
  // A queued action runs inside Step, which puts these saves within one frame.
  runtime.QueueAction([&] {
    GameData& holder = *GameData::gameData;
    for (int score = 1; score <= 3; ++score) {
      holder.saveData.totalScore = score;
      holder.Save();
    }
    runtime.log().Info("between");
    holder.saveData.totalScore = 4;
    holder.Save();
    // Changed after the frame's last save: the file holds the record as that save saw it.
    holder.saveData.totalScore = 5;
    writtenDuringFrame = std::filesystem::exists(rig.saveFile());
  });
  runtime.Step();
  EXPECT_FALSE(writtenDuringFrame);
  ASSERT_GE(runtime.log().lines().size(), 5u);
  std::vector<std::string> texts;
  for (const auto& line : runtime.log().lines()) texts.push_back(line.text);
  // Four saves give four lines, with "between" in its place, though the file is written once, with
  // the total of 4 that the last save saw.
  EXPECT_EQ(texts, (std::vector<std::string>{"Saved", "Saved", "Saved", "between", "Saved"}));
  EXPECT_EQ(OnDisk().totalScore, 4);
}

TEST_F(Holder, SavesWhenQuittingGoingToTheBackgroundOrRemoved) {
  Runtime& runtime = rig.Start();
  GameData& holder = *GameData::gameData;
  // Each moment gets a total of its own, 10, 20 and 30, so the file shows that this save wrote it
  // and not an earlier one.
  holder.saveData.totalScore = 10;
  runtime.SendApplicationPause(true);
  EXPECT_EQ(OnDisk().totalScore, 10);
  runtime.SendApplicationPause(false);
  holder.saveData.totalScore = 20;
  runtime.SendApplicationQuit();
  EXPECT_EQ(OnDisk().totalScore, 20);
  holder.saveData.totalScore = 30;
  // Destroy takes effect in the next Step; the holder saves on its way out, and the static pointer
  // is empty afterwards.
  runtime.Destroy(holder.object());
  runtime.Step();
  EXPECT_EQ(OnDisk().totalScore, 30);
  // Three and not four: coming back from the background saves nothing.
  EXPECT_EQ(rig.LogCount("Saved"), 3u);
  EXPECT_FALSE(GameData::gameData);
}

TEST_F(Holder, FailedWriteIsReportedAndTheOldFileKept) {
  const std::string old = WriteSaveData(NewSaveData());
  rig.PutFile(old);
  Runtime& runtime = rig.Start();
  // A directory where the temporary file would go makes the write fail, even for root.
  std::filesystem::path blocker = rig.saveFile();
  // The blocker works only while this matches the name the writer gives its temporary file: the
  // save file's name, .tmp- and the process id.
  blocker += ".tmp-" + std::to_string(::getpid());
  std::filesystem::create_directory(blocker);
  GameData::gameData->saveData.totalScore = 99;
  runtime.QueueAction([] { GameData::gameData->Save(); });
  runtime.Step();
  // "Saved" is logged when the save is asked for, so it appears even though the write at the
  // frame's end fails.
  EXPECT_EQ(rig.LogCount("Saved"), 1u);
  EXPECT_EQ(rig.Warnings(), 1u);
  EXPECT_EQ(rig.FileBytes(), old);
  std::filesystem::remove(blocker);
  GameData::gameData->Save();
  EXPECT_EQ(OnDisk().totalScore, 99);
}

TEST_F(Holder, UnwritableDirectoryIsReported) {
  std::string error;
  // A plain file stands where a parent directory is needed, so neither reading nor writing below
  // it can work.
  WriteFileAtomically(rig.root / "file", "not a directory", error);
  HeadlessOptions options;
  options.dataDirectory = rig.root / "file" / "data";
  auto runtime = MakeHeadlessRuntime(options);
  runtime->RegisterScene("Splash", [](Runtime& rt) { rt.Create(GameDataTemplate(), {}); });
  runtime->StartFirstScene("Splash");
  GameData::gameData->Save();
  // Reading and writing each say why, in the system's words.
  const auto& lines = runtime->log().lines();
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(lines[i].level, Log::Level::Warning);
    EXPECT_NE(lines[i].text.find("Not a directory"), std::string::npos) << lines[i].text;
  }
  EXPECT_EQ(lines[1].text, "Saved");
}

class UnreadableFile : public ::testing::TestWithParam<std::string> {};

TEST_P(UnreadableFile, IsKeptAsideNeverOverwrittenAndANewRecordUsed) {
  ProgressRig rig;
  std::string damaged = GetParam();
  // Two of the parameters name a damage to make from a good fixture; the others are the file's
  // bytes as they stand.
  if (damaged == "truncated") damaged = SaveFixtureBytes("played").substr(0, 900);
  if (damaged == "trailing") damaged = SaveFixtureBytes("played") + "x";
  rig.PutFile(damaged);
  rig.Start();
  EXPECT_EQ(GameData::gameData->saveData, NewSaveData());
  EXPECT_EQ(rig.Warnings(), 1u);
  EXPECT_EQ(rig.LogCount("Loaded"), 0u);
  std::filesystem::path aside = rig.saveFile();
  aside += ".unreadable-1";
  // Saving before the copy is read shows that the save leaves the kept file alone and puts a
  // readable one in its old place.
  GameData::gameData->Save();
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(aside, kept));
  EXPECT_EQ(kept, damaged);
  EXPECT_EQ(ReadSaveData(rig.FileBytes()).data, NewSaveData());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableFile,
                         ::testing::Values("truncated", "trailing", "garbage", ""));

TEST_F(Holder, SecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
  rig.PutFile("first damage");
  rig.Start();
  // Ends the first run before the second damaged file is put down, so nothing the first holder
  // writes on closing can replace it.
  rig.runtime.reset();
  rig.PutFile("second damage");
  rig.Start();
  std::string first;
  std::string second;
  ReadWholeFile(rig.root / "dataplayer.fun.unreadable-1", first);
  ReadWholeFile(rig.root / "dataplayer.fun.unreadable-2", second);
  EXPECT_EQ(first, "first damage");
  EXPECT_EQ(second, "second damage");
}

TEST_F(Holder, AbsentArrayGetsFreshEntriesAndTheOriginalIsKept) {
  const std::string original = SaveFixtureBytes("nullarray");
  rig.PutFile(original);
  rig.Start();
  const SaveData& data = GameData::gameData->saveData;
  // The absent array is stars; it gets 171 zeros while the stored score and total, both 42, stay.
  EXPECT_EQ(data.stars, std::vector<std::int32_t>(171, 0));
  EXPECT_EQ(HighScoreAt(data, 0), 42);
  EXPECT_EQ(data.totalScore, 42);
  // Loaded and warned about together: unlike an unreadable file, an incomplete one is used, with
  // its original bytes kept under .incomplete-1.
  EXPECT_EQ(rig.LogCount("Loaded"), 1u);
  EXPECT_EQ(rig.Warnings(), 1u);
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(rig.root / "dataplayer.fun.incomplete-1", kept));
  EXPECT_EQ(kept, original);
  GameData::gameData->Save();
  EXPECT_TRUE(OnDisk().stars.has_value());
}

TEST_F(Holder, ShortArraysKeepTheirLengthThroughLoadAndSave) {
  rig.PutFile(SaveFixtureBytes("short"));
  rig.Start();
  GameData::gameData->Save();
  EXPECT_EQ(OnDisk().highScores->size(), 5u);
  // Equal bytes show that loading did not pad the five entries to 171.
  EXPECT_EQ(rig.FileBytes(), SaveFixtureBytes("short"));
}

TEST_F(Holder, InMemoryHolderLogsSavesAndWritesNothing) {
  HeadlessOptions options;
  options.dataDirectory = rig.dataDirectory();
  auto runtime = MakeHeadlessRuntime(options);
  runtime->RegisterScene("S", [](Runtime& rt) { rt.Create(GameDataTemplate(true), {}); });
  // Bytes that would bring a warning if they were read; the single log line below shows they were
  // not.
  rig.PutFile("would be unreadable");
  runtime->StartFirstScene("S");
  GameData::gameData->Save();
  EXPECT_EQ(runtime->log().Count("Saved"), 1u);
  EXPECT_EQ(runtime->log().lines().size(), 1u);
  EXPECT_EQ(rig.FileBytes(), "would be unreadable");
  runtime.reset();
}

}  // namespace
}  // namespace m3
