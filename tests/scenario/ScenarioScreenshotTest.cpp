// `match3 scenario FILE --screenshot PNG --at LABEL`: the picture of the scene a scripted run has
// reached, for bug reports and the level flow's screens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace m3 {
namespace {

using Output = testing::ProgramOutput;

// Runs the built program's scenario command with a screenshot request and checks both the printed
// snapshots and the picture file. Standard error is left out unless a test redirects it, so line
// counts cover the snapshots alone. The fixture gives each test process its own picture path and
// removes the file afterwards.
Output RunProgram(const std::string& arguments) { return testing::RunMatch3(arguments); }

class ScenarioScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("MATCH3_BINARY") == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    picture_ = std::filesystem::temp_directory_path() /
               ("match3-scenario-shot-" + std::to_string(getpid()) + ".png");
  }
  void TearDown() override { std::filesystem::remove(picture_); }

  std::string Example() const {
    return std::string(MATCH3_SOURCE_DIR) + "/docs/examples/level-won.json";
  }
  std::filesystem::path picture_;
};

TEST_F(ScenarioScreenshot, StopsAtTheLabelAndDrawsTheSceneReached) {
  const Output run =
      RunProgram("scenario " + Example() + " --screenshot " + picture_.string() + " --at playing");
  ASSERT_EQ(run.status, 0) << run.out;
  // One line is printed per snapshot, so two lines mean that the run stopped at the label and did
  // not go on to later ones.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << "intro and playing only";
  EXPECT_NE(run.out.find("\"label\":\"playing\""), std::string::npos);
  std::ifstream png(picture_, std::ios::binary);
  // Starting from zeros makes the comparison below fail if the file is missing or too short. A PNG
  // begins with one non-text byte followed by the letters PNG, hence the offset of 1.
  std::array<char, 8> signature{};
  png.read(signature.data(), signature.size());
  EXPECT_EQ(std::string(signature.data() + 1, 3), "PNG");
}

TEST_F(ScenarioScreenshot, AnUnknownLabelIsAFaultOfTheCommandLine) {
  const Output run = RunProgram("scenario " + Example() + " --screenshot " + picture_.string() +
                                " --at nowhere 2>&1");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("--at: no snapshot \"nowhere\""), std::string::npos) << run.out;
  // A label that is never reached must leave no picture behind.
  EXPECT_FALSE(std::filesystem::exists(picture_));
}

}  // namespace
}  // namespace m3
