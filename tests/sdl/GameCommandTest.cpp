// `match3` without a subcommand: its options, the level it opens, and life without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/window/GameOptions.h"

#if MATCH3_HAS_WINDOW
#include "app/window/GameSession.h"
#endif

namespace m3 {
namespace {

// Tests the game command at three depths. ParseGameOptions is called directly on argument lists,
// OpenGameSession is run inside the test, and the built program named by MATCH3_BINARY is started
// through a shell. The program tests are skipped when that variable is unset; otherwise they read
// the output through a pipe and then check the exit status. Standard error is joined to standard
// output in those commands, because popen passes on only the latter.
TEST(GameOptionsTest, ReadsEveryOption) {
  GameOptions o;
  std::string error;
  ASSERT_TRUE(ParseGameOptions({"--level", "12", "--data-dir", "saves", "--seed", "99", "--size",
                                "1080x2400", "--screenshot", "shot.png", "--frames", "300"},
                               o, error))
      << error;
  EXPECT_EQ(o.level, 12);
  EXPECT_EQ(o.dataDir, "saves");
  EXPECT_EQ(o.seed, 99u);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 2400);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.frames, 300);

  GameOptions defaults;
  // An empty argument list is valid and leaves the defaults in place.
  ASSERT_TRUE(ParseGameOptions({}, defaults, error));
  EXPECT_EQ(defaults.width, 540);
  EXPECT_EQ(defaults.height, 960);
  EXPECT_FALSE(defaults.level);
}

TEST(GameOptionsTest, RefusesBadValuesNamingTheOption) {
  // Some entries fail for less obvious reasons: "540x960x2" has text after a good size, "99999x10"
  // is too wide, "--frames 10" is refused without a screenshot, and "scenario.json" is not an
  // option at all.
  const std::vector<std::vector<std::string>> bad = {{"--level", "0"},
                                                     {"--level", "-3"},
                                                     {"--level", "two"},
                                                     {"--level"},
                                                     {"--seed", "-1"},
                                                     {"--size", "540"},
                                                     {"--size", "0x960"},
                                                     {"--size", "540x960x2"},
                                                     {"--size", "99999x10"},
                                                     {"--frames", "10"},
                                                     {"--screenshot", "a.png", "--frames", "-1"},
                                                     {"--fullscreen"},
                                                     {"scenario.json"}};
  for (const auto& args : bad) {
    GameOptions o;
    std::string error;
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_FALSE(ParseGameOptions(args, o, error)) << joined;
    EXPECT_FALSE(error.empty()) << joined;
    // The message must fit on one line, so it may not hold a line break, not even at the end.
    EXPECT_EQ(error.find('\n'), std::string::npos) << joined;
  }
}

#if MATCH3_HAS_WINDOW
TEST(GameCommandTest, LevelIsWrittenZeroBasedBeforeTheSceneStarts) {
  GameOptions options;
  options.screenshot = "offscreen";
  options.level = 3;
  GameSession session;
  std::string error;
  ASSERT_TRUE(OpenGameSession(options, session, error)) << error;
  // Levels are counted from 1 on the command line and from 0 in the preferences, so 3 is stored as
  // 2. The fallback of -1 would show that the key was not written.
  EXPECT_EQ(session.runtime->preferences().GetInt("Current Level", -1), 2);
  EXPECT_EQ(session.runtime->activeScene(), "SampleScene");
}
#endif

TEST(GameCommandTest, WithoutADisplayItSaysSoOnOneLineAndExitsTwo) {
  const char* binary = std::getenv("MATCH3_BINARY");
  if (binary == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  // Unsetting SDL_VIDEODRIVER matters as well: a dummy or offscreen driver inherited from the test
  // run would let the game start without a display.
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                              binary + " --level 1 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  const int status = pclose(pipe);
  // The exit status means something only if the program ended by itself and was not killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // Must come before the next check, where size() - 1 would wrap around on empty output.
  ASSERT_FALSE(out.empty());
  // The first line break has to be the last character, which means exactly one line.
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
  EXPECT_NE(out.find("headless"), std::string::npos) << out;
}

#if MATCH3_HAS_WINDOW
// Preferences are read before anything else runs; what that reading reports must still reach
// the player's terminal.
TEST(GameCommandTest, ADamagedPreferenceFileIsReportedAndTheGameRuns) {
  const char* binary = std::getenv("MATCH3_BINARY");
  if (binary == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("match3-damaged-preferences-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(dir / "preferences.json") << R"({"Sound": "loud", "Rated": 1})";
  // Joining an empty name to the directory adds a trailing slash.
  const std::string command = std::string(binary) + " --screenshot " + (dir / "shot.png").string() +
                              " --frames 2 --data-dir " + (dir / "").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find("warning: Preferences: key \"Sound\" holds \"loud\""), std::string::npos)
      << out;
  // The picture proves that the game got as far as drawing after the warning.
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
  std::filesystem::remove_all(dir);
}

// Bad files the game meets at start: each is one warning, and the game runs on with status 0.
TEST(GameCommandTest, BadFilesAtStartAreWarnedAboutAndTheGameRuns) {
  const char* binary = std::getenv("MATCH3_BINARY");
  if (binary == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) /
                                     ("match3-bad-start-files-" + std::to_string(getpid()));
  // Gets the id of a process that has ended: the child exits at once and waitpid collects it.
  // _exit skips the exit handlers and buffered output the child copied from the test program.
  const pid_t dead = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }();
  struct Case {
    const char* what;
    // Puts the bad file in place; it is given the content directory and the data directory of the
    // case.
    std::function<void(const std::filesystem::path& content, const std::filesystem::path& data)>
        make;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"a number beyond a double",
       [](const auto& content, const auto&) {
         // The largest double is about 1.8e308, so 1e999 cannot be held.
         std::ofstream(content / "world.json") << R"({"levels": [{"width": 1e999}]})";
       },
       "world.json: a number too large to read"},
      {"a world that is a directory",
       [](const auto& content, const auto&) {
         std::filesystem::create_directories(content / "world.json");
       },
       "world.json: cannot be read (it is a directory)"},
      {"a preference past 64 bits",
       [](const auto&, const auto& data) {
         // This is 2^64 - 5, above the largest signed 64-bit integer; wrapped around it would read
         // as -5.
         std::ofstream(data / "preferences.json") << R"({"Current Level": 18446744073709551611})";
       },
       "Preferences: key \"Current Level\" holds 18446744073709551611, not an integer that fits"},
      {"a save killed midway",
       [dead](const auto&, const auto& data) {
         // The name ends in the id of the process that was writing, here one that has ended, which
         // marks the file as left over.
         std::ofstream(data / ("player.fun.tmp-" + std::to_string(dead))) << "half";
       },
       "Removed '"},
  };
  for (const Case& c : cases) {
    // Starts each case from nothing, so the bad file of one case cannot cause the warning of the
    // next.
    std::filesystem::remove_all(root);
    const std::filesystem::path content = root / "content";
    const std::filesystem::path data = root / "data";
    std::filesystem::create_directories(content);
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(
        std::filesystem::path(MATCH3_SOURCE_DIR) / "tests/fixtures/twelve-levels/world.json",
        content / "world.json");
    // The world cases supply their own world.json. For the directory case the copied file has to
    // go first, as a directory cannot be made where a file stands.
    if (std::string(c.what).starts_with("a world") || std::string(c.what).starts_with("a number")) {
      std::filesystem::remove_all(content / "world.json");
    }
    c.make(content, data);
    // Setting the variable in front of the command changes it for the game alone, not for the test
    // process.
    const std::string command = "MATCH3_CONTENT_DIR=" + content.string() + " " + binary +
                                " --screenshot " + (root / "shot.png").string() +
                                " --frames 2 --data-dir " + (data / "").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    const int status = pclose(pipe);
    // A failure here does not stop the loop, so the remaining cases still run.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << "\n" << out;
    EXPECT_NE(out.find(c.warning), std::string::npos) << c.what << "\n" << out;
    EXPECT_TRUE(std::filesystem::exists(root / "shot.png")) << c.what;
  }
  // Only the files of the last case are still on disk here, so the killed save must stay last in
  // the table for this to check anything.
  EXPECT_FALSE(std::filesystem::exists(root / "data" / ("player.fun.tmp-" + std::to_string(dead))));
  std::filesystem::remove_all(root);
}
#endif

}  // namespace
}  // namespace m3
