// A world file whose level asks for an enormous board is refused with a message, never built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenes/LevelScene.h"
#include "harness/Scenario.h"
#include "platform/Log.h"

namespace m3 {
namespace {

class OversizedWorld : public ::testing::Test {
 protected:
  // The process id in the directory name keeps test processes running side by side out of each
  // other's files.
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("match3-oversized-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test reads it. The first level is an ordinary one and only the second is too tall,
    // which lets the tests check that the message names level 2.
    std::ofstream(dir / "world.json") << R"({"levels": [
      {"width": 7, "height": 7, "dots": ["Red", "Blue", "Green"], "scoreGoals": [1, 2, 3],
       "endGameRequirements": {"gameType": "Moves", "counterValue": 5}},
      {"width": 7, "height": 100000, "dots": ["Red", "Blue", "Green"], "scoreGoals": [1, 2, 3],
       "endGameRequirements": {"gameType": "Moves", "counterValue": 5}}]})";
  }
  void TearDown() override {
    // A variable that was set but empty is treated like one that was not set, and is removed.
    if (saved.empty()) {
      unsetenv("MATCH3_CONTENT_DIR");
    } else {
      setenv("MATCH3_CONTENT_DIR", saved.c_str(), 1);
    }
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  // Filled when the fixture is constructed, before a test body changes the variable. The null
  // check is needed because a std::string cannot be built from a null pointer.
  std::string saved = std::getenv("MATCH3_CONTENT_DIR") ? std::getenv("MATCH3_CONTENT_DIR") : "";
};

TEST_F(OversizedWorld, TheGameRefusesTheWholeFileAndSaysWhichLevel) {
  setenv("MATCH3_CONTENT_DIR", dir.c_str(), 1);
  Log log;
  const auto world = LoadStarterWorld(log, LevelAuthoring{});
  // One oversized level empties the whole world, although level 1 on its own fits. The world
  // pointer itself must still be non-null.
  EXPECT_TRUE(world->levels.empty());
  // Stops here on a wrong count, since the next check reads the first line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Levels not loaded: " + (dir / "world.json").string() +
                                     ": level 2: height: 100000 cells is more than 100");
}

TEST_F(OversizedWorld, AScenarioNamingItIsAFault) {
  const std::string world = R"({"world": ")" + (dir / "world.json").string() + R"("})";
  // Here the board stands in the scenario itself, so the message starts with "level" and carries
  // neither a file name nor a level number.
  const std::string inline_level =
      R"({"level": {"width": 5000, "height": 5, "dots": ["R", "G"]}, "seed": 1})";
  try {
    ParseScenario(world, ".");
    // Reached only if nothing was thrown; an exception of another type passes the handler and
    // fails the test too.
    ADD_FAILURE() << "the world was accepted";
  } catch (const ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()), "world: " + (dir / "world.json").string() +
                                             ": level 2: height: 100000 cells is more than 100");
  }
  try {
    ParseScenario(inline_level, ".");
    ADD_FAILURE() << "the level was accepted";
  } catch (const ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()), "level: width: more than 100 cells");
  }
}

}  // namespace
}  // namespace m3
