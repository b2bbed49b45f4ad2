// A process killed in the middle of saving leaves the old file or the new one, never a torn one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/Log.h"
#include "progress/SaveDataFormat.h"
#include "progress/SaveFile.h"
#include "tests/progress/ProgressTestRig.h"

namespace m3 {
namespace {

constexpr int kKills = 100;

// Two records of different lengths, so a file cut or mixed between them cannot pass for either.
std::string RecordBytes(int variant) {
  SaveData data = NewSaveData();
  data.totalScore = variant;
  if (variant % 2 == 1) data.highScores->resize(40, 7);
  return WriteSaveData(data);
}

[[noreturn]] void SaveForever(const std::filesystem::path& file) {
  Log log;
  const std::string records[] = {RecordBytes(0), RecordBytes(1)};
  // The first write changes the file, so the parent can tell the saving has begun.
  for (int i = 1;; ++i) WriteSaveFileNow(file, records[i % 2], log);
}

TEST(SaveCrashSafety, KilledWhileSavingLeavesOneWholeRecord) {
  testing_support::ProgressRig rig;
  const std::string records[] = {RecordBytes(0), RecordBytes(1)};
  Log log;
  std::mt19937 random(7);
  for (int round = 0; round < kKills; ++round) {
    ASSERT_TRUE(WriteSaveFileNow(rig.saveFile(), records[0], log));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(rig.saveFile());
    // Kill only once the child is saving, however slow the machine: the kill then lands among
    // the saves rather than before the first.
    for (int waited = 0; rig.FileBytes() != records[1] && waited < 20000; ++waited) ::usleep(500);
    ::usleep(std::uniform_int_distribution<useconds_t>(200, 12000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
    const std::string onDisk = rig.FileBytes();
    EXPECT_TRUE(onDisk == records[0] || onDisk == records[1])
        << "round " << round << ": " << onDisk.size() << " bytes";
    EXPECT_NO_THROW(ReadSaveData(onDisk)) << "round " << round;
  }
}

}  // namespace
}  // namespace m3
