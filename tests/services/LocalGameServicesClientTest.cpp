// The stand-in client's file: what it keeps, and what it does with a file it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "services/LocalGameServicesClient.h"

namespace m3 {
namespace {

// Runs LocalGameServicesClient against a real file in a temporary directory and checks what
// survives a restart and what happens to unusable content. SetUp gives each test its own directory
// and TearDown removes it. Tests either let one client write and a second one read, or Write a
// damaged file before a client opens it, and then look at the log and the files left behind.
class LocalClientFile : public ::testing::Test {
 protected:
  void SetUp() override {
    directory =
        std::filesystem::temp_directory_path() /
        ("match3-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name, since an old file would
    // change what the client reads.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    file = directory / LocalGameServicesClient::kFileName;
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before a client opens it.
  void Write(const std::string& text) { std::ofstream(file) << text; }

  std::filesystem::path directory;
  std::filesystem::path file;
  Log log;
};

TEST_F(LocalClientFile, KeepsUnlocksAndTheBestScoreAcrossRuns) {
  {
    // The first client is gone before the second is made, so what the second knows can only have
    // come from the file.
    LocalGameServicesClient client(file, log);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the first change";
    client.UnlockAchievement("ten");
    client.SubmitScore("total", 300);
    client.SubmitScore("total", 120);  // a lower total never replaces the best
  }
  LocalGameServicesClient again(file, log);
  EXPECT_TRUE(again.IsAchievementUnlocked("ten"));
  EXPECT_FALSE(again.IsAchievementUnlocked("fifty"));
  EXPECT_EQ(again.BestScore("total"), 300);
  // A board without a score gives no value, which keeps it apart from a score of 0.
  EXPECT_EQ(again.BestScore("other"), std::nullopt);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalClientFile, DamagedFilesAreReportedKeptAsideAndLeaveAWorkingClient) {
  struct Case {
    const char* text;
    const char* warningStart;
  };
  // The first three are damaged as a whole; the last two are readable but hold one entry of the
  // wrong type, and the warning names that entry.
  const std::vector<Case> cases = {
      {"{ not json", "Game services: game-services.json is damaged"},
      {"[1, 2]", "Game services: game-services.json is damaged"},
      {R"({"achievements": "ten"})", "Game services: game-services.json is damaged"},
      {R"({"achievements": ["ten", 5]})", "Game services: achievement entry 5 is not a name"},
      {R"({"leaderboards": {"total": "many"}})", "Game services: score of \"total\" is"},
  };
  for (const Case& c : cases) {
    Write(c.text);
    log.Clear();
    LocalGameServicesClient client(file, log);
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the warning and leaves the rest free.
    EXPECT_EQ(log.lines()[0].text.rfind(c.warningStart, 0), 0u) << log.lines()[0].text;
    client.UnlockAchievement("fifty");
    EXPECT_TRUE(client.IsAchievementUnlocked("fifty"));
    // Removes the file the client has just saved; copies set aside under other names stay.
    std::filesystem::remove(file);
  }
  EXPECT_TRUE(std::filesystem::exists(directory / "game-services.json.unreadable-1"));
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(directory / "game-services.json.unreadable-1", kept));
  // The first case's text is still there after the later cases, so a copy set aside earlier is not
  // overwritten.
  EXPECT_EQ(kept, "{ not json");
}

// A client made without a path still answers from memory.
TEST(LocalClientMemory, WithoutAFileNothingIsWritten) {
  LocalGameServicesClient client;
  client.UnlockAchievement("ten");
  client.SubmitScore("total", 7);
  EXPECT_TRUE(client.IsAchievementUnlocked("ten"));
  EXPECT_EQ(client.BestScore("total"), 7);
}

}  // namespace
}  // namespace m3
