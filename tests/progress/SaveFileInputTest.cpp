// What the save file and the data directory may be on a player's machine: too large, refused by
// the system, left half-written by a game that was killed, or in no home at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "progress/SaveDataFormat.h"
#include "progress/SaveFile.h"
#include "tests/progress/ProgressTestRig.h"
#include "tests/support/ProgramRun.h"

namespace m3 {
namespace {

using testing_support::ProgressRig;

// Gives the id of a process that has ended. The child leaves through _exit, so it runs none of the
// test program's exit handlers, and waitpid reaps it; an unreaped child would still count as an
// existing process.
pid_t DeadProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::vector<std::string> WarningsOf(const Log& log) {
  std::vector<std::string> texts;
  for (const Log::Line& line : log.lines()) {
    if (line.level == Log::Level::Warning) texts.push_back(line.text);
  }
  return texts;
}

// Start has to remove the one file whose suffix is the id of a dead process. The parent's id
// stands for a live game, and the other kept names have a suffix that is not a number, no suffix,
// or another base name.
TEST(SaveFileInput, OnlyTheTemporaryFilesOfDeadProcessesAreRemovedAtStart) {
  ProgressRig rig;
  const std::string save = rig.saveFile().string();
  const std::string dead = save + ".tmp-" + std::to_string(DeadProcess());
  const std::string live = save + ".tmp-" + std::to_string(::getppid());
  const std::vector<std::string> kept = {live, save + ".tmp-abc", save + ".tmp-",
                                         (rig.root / "other.tmp-1").string()};
  for (const std::string& name : kept) std::ofstream(name) << "x";
  std::ofstream(dead) << "half a record";
  rig.Start();
  EXPECT_FALSE(std::filesystem::exists(dead));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(rig.LogCount("Removed '" + dead + "', left by a game that stopped saving"), 1u);
}

TEST(SaveFileInput, AFileOverOneMegabyteIsKeptAsideUnread) {
  ProgressRig rig;
  // resize_file needs an existing file, so an empty one is made first. Growing it to 1048577
  // bytes, one over the limit, writes no data.
  std::ofstream(rig.saveFile()).close();
  std::filesystem::resize_file(rig.saveFile(), (1u << 20) + 1);
  rig.Start();
  EXPECT_EQ(GameData::gameData->saveData, NewSaveData());
  const std::filesystem::path aside = rig.saveFile().string() + ".unreadable-1";
  // Fatal, because the next check indexes the first warning.
  ASSERT_EQ(rig.Warnings(), 1u);
  EXPECT_EQ(WarningsOf(rig.runtime->log())[0],
            "Save file '" + rig.saveFile().string() +
                "' cannot be used (it is larger than 1 MB); starting with new progress; it is "
                "kept as '" +
                aside.string() + "'");
  // The full size shows that the file was set aside whole, not cut at the limit.
  EXPECT_EQ(std::filesystem::file_size(aside), (1u << 20) + 1);
}

TEST(SaveFileInput, ADirectoryThatRefusesEverySaveIsReportedOnce) {
  ProgressRig rig;
  // A regular file used as a directory makes every write below it fail with ENOTDIR, for root as
  // well.
  std::ofstream(rig.root / "plain") << "x";
  const std::filesystem::path file = rig.root / "plain" / "player.fun";
  Log log;
  // All five writes must report failure to the caller, although only one warning reaches the log.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(WriteSaveFileNow(file, "bytes", log));
  ASSERT_EQ(WarningsOf(log).size(), 1u);
  EXPECT_NE(WarningsOf(log)[0].find("(Not a directory)"), std::string::npos);
}

TEST(SaveFileInput, AnUnreadableDataDirectoryIsReportedOnceAtStart) {
  // Permission bits do not stop root, so the refusal would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any directory; the ENOTDIR case stands in";
  ProgressRig rig;
  std::filesystem::create_directories(rig.dataDirectory());
  ::chmod(rig.dataDirectory().c_str(), 0);
  HeadlessOptions options;
  options.dataDirectory = rig.dataDirectory();
  options.filePreferences = true;
  // The directory has mode 0 only while the runtime is created; access is given back before the
  // checks, so a failed check does not leave it locked.
  auto runtime = MakeHeadlessRuntime(options);
  ::chmod(rig.dataDirectory().c_str(), 0700);
  ASSERT_FALSE(WarningsOf(runtime->log()).empty());
  EXPECT_NE(WarningsOf(runtime->log())[0].find("cannot be used (Permission denied)"),
            std::string::npos);
}

TEST(SaveFileInput, ADataDirectoryUnderARegularFileIsReportedOnceAtStart) {
  ProgressRig rig;
  std::ofstream(rig.root / "plain") << "x";
  HeadlessOptions options;
  options.dataDirectory = rig.root / "plain" / "data";
  options.filePreferences = true;
  auto runtime = MakeHeadlessRuntime(options);
  const std::vector<std::string> warnings = WarningsOf(runtime->log());
  // Exactly one warning, though both the directory and the preferences inside it are affected.
  ASSERT_EQ(warnings.size(), 1u) << warnings.back();
  EXPECT_EQ(warnings[0], "Data directory '" + options.dataDirectory.string() +
                             "' cannot be used (Not a directory): preferences are not kept");
}

// Tests that run the built program itself. A skip in SetUp also skips the test body, so without
// MATCH3_BINARY they neither pass nor fail.
class SaveProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("MATCH3_BINARY") == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  }
  ProgressRig rig_;
};

TEST_F(SaveProgram, ARefusedSaveFileExitsWithStatusTwoAndSaysWhy) {
  std::ofstream(rig_.root / "big.fun").close();
  std::filesystem::resize_file(rig_.root / "big.fun", (1u << 20) + 1);
  std::ofstream(rig_.root / "plain") << "x";
  struct Case {
    std::filesystem::path file;
    std::string message;
  };
  // Each case is refused for a different reason: size, a directory, a file in the middle of the
  // path, and a name of 300 characters, over the usual limit of 255 bytes.
  const std::vector<Case> cases = {
      {rig_.root / "big.fun", "larger than 1 MB; not read"},
      {rig_.root, "cannot be read (it is a directory)"},
      {rig_.root / "plain" / "player.fun", "cannot be read (Not a directory)"},
      {rig_.root / std::string(300, 'p'), "cannot be read (File name too long)"},
  };
  for (const Case& c : cases) {
    // Standard error is merged into the output, so the comparison below covers everything the
    // program prints.
    const testing::ProgramOutput run = testing::RunMatch3("save show " + c.file.string() + " 2>&1");
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, "match3 save: " + c.file.string() + ": " + c.message + "\n");
  }
}

TEST_F(SaveProgram, WithNoHomeAndNoWorkingDirectoryTheDataGoesToTheTemporaryDirectory) {
  const std::filesystem::path gone = rig_.root / "gone";
  std::filesystem::create_directories(gone);
  // The shell enters the directory and then removes it, so the program starts in a working
  // directory that no longer exists. With HOME and XDG_DATA_HOME unset, TMPDIR is what remains,
  // and the user id forms part of the directory's name.
  const std::string command = "cd " + gone.string() + " && rmdir " + gone.string() +
                              " && env -u HOME -u XDG_DATA_HOME TMPDIR=" + rig_.root.string() +
                              " \"$MATCH3_BINARY\" save path 2>&1";
  const testing::ProgramOutput run = testing::RunShell(command);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out,
            (rig_.root / ("match3-data-" + std::to_string(::getuid()))).string() + "player.fun\n");
}

}  // namespace
}  // namespace m3
