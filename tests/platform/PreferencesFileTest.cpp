// The preferences file as a player's machine may leave it: every fault is one warning, the game
// starts with what could be read, and nothing is claimed to be kept that was not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace m3 {
namespace {

// Writes a faulty preferences file, or puts something else in its place, then constructs
// FilePreferences on it and checks the surviving values and the exact warnings. Each test works in
// a temporary directory of its own, emptied before and removed after. The log belongs to the
// fixture, so a test that loads more than once has to clear it between loads.
class PreferencesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("m3-preferences-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since a leftover file could change
    // what is loaded or which name a damaged file is kept under.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const Log::Line& line : log_.lines()) {
      if (line.level == Log::Level::Warning) texts.push_back(line.text);
    }
    return texts;
  }
  std::filesystem::path File() const { return dir_ / "preferences.json"; }

  std::filesystem::path dir_;
  Log log_;
};

TEST_F(PreferencesFile, ANumberBeyondADoubleMakesTheFileDamagedAndItIsKeptAside) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // FilePreferences opens the file.
  std::ofstream(File()) << R"({"Current Level": 4, "Rated": 1e999})";
  FilePreferences preferences(File(), log_);
  EXPECT_TRUE(preferences.All().empty());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "preferences.json.unreadable-1"));
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0],
            "Preferences: preferences.json is damaged; starting empty (kept as "
            "preferences.json.unreadable-1)");
}

TEST_F(PreferencesFile, AnIntegerPastSixtyFourBitsIsNotReadAsANegative) {
  // The value of Sound is 2^64 - 5, which would wrap to -5 if cut to 64 bits. Level 1 is one past
  // the largest int and is dropped, while Level 2 is exactly the smallest int and is kept.
  std::ofstream(File()) << R"({"Sound": 18446744073709551611, "Current Level": 4,
    "Level 1": 2147483648, "Level 2": -2147483648})";
  FilePreferences preferences(File(), log_);
  EXPECT_EQ(preferences.All(),
            (std::map<std::string, int>{{"Current Level", 4}, {"Level 2", -2147483648}}));
  // The warnings are expected in key order, Level 1 before Sound, although Sound comes first in
  // the file.
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{
                "Preferences: key \"Level 1\" holds 2147483648, not an integer that fits; ignored",
                "Preferences: key \"Sound\" holds 18446744073709551611, not an integer that fits; "
                "ignored"}));
}

TEST_F(PreferencesFile, AFileThatCannotBeReadIsNamedAndNothingIsSaidToBeKept) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path&)> make;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"a directory",
       [](const std::filesystem::path& d) {
         std::filesystem::create_directories(d / "preferences.json");
         return d / "preferences.json";
       },
       "Preferences: cannot read preferences.json (it is a directory); starting empty"},
      {"over the limit",
       [](const std::filesystem::path& d) {
         std::ofstream(d / "preferences.json").close();
         // Growing an empty file gives a size of 1048577 bytes, one over the limit, without
         // writing the content out.
         std::filesystem::resize_file(d / "preferences.json", (1u << 20) + 1);
         return d / "preferences.json";
       },
       "Preferences: cannot read preferences.json (larger than 1 MB); starting empty"},
      {"through a regular file",
       [](const std::filesystem::path& d) {
         // Here data is a regular file used as if it were a directory, so opening the path below
         // it fails with the system's own error text.
         std::ofstream(d / "data") << "x";
         return d / "data" / "preferences.json";
       },
       "Preferences: cannot read preferences.json (Not a directory); starting empty"},
  };
  for (const Case& c : cases) {
    // The cases share one directory and one log. Without this reset, the first case's directory
    // would stand where the next one creates its file, and old warnings would add to the count.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log_.Clear();
    FilePreferences preferences(c.make(dir_), log_);
    EXPECT_TRUE(preferences.All().empty()) << c.what;
    EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning}) << c.what;
    // A file that could not be read must not be set aside either, so no name here may carry the
    // suffix given to damaged files.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
          << c.what << ": " << entry.path();
    }
  }
}

}  // namespace
}  // namespace m3
