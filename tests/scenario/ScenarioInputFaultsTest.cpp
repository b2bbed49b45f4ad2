// Scenario files that are broken in every way a hand or a generator can break them: each is
// refused with one message naming the field, or plays on when it is merely extreme.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/ScenarioRun.h"
#include "tests/support/ProgramRun.h"

namespace m3 {
namespace {

using nlohmann::ordered_json;

// Feeds the scenario reader malformed, oversized and extreme input and compares the text of the
// error it raises. Most in-process cases wrap a few fields around a common 3 x 3 level and go
// through ErrorOf, which parses and plays so that faults of either stage surface. Other cases
// cover world paths the system rejects and large values that must still play to the end. The last
// fixture repeats a few refusals through the built program, where a fault must become exit status
// 2 and one printed line.
const std::string kLevel = R"("level": {"width": 3, "height": 3, "dots": ["R", "G", "B"]})";

// Inside this namespace the function's name hides the scenario type, so the tests below pass the
// parse result straight on without naming its type. The fields must not be empty, since a comma is
// always written before them.
std::string Scenario(const std::string& fields) { return "{" + kLevel + ", " + fields + "}"; }

std::string ErrorOf(const std::string& text) {
  try {
    ScenarioRun run(ParseScenario(text, "."));
    run.Play([](const ordered_json&) {});
  } catch (const ScenarioError& error) {
    return error.what();
  }
  return "(no error)";
}

// Builds a JSON array of equal rows: Rows(2, 3) gives ["R R R", "R R R"]. It serves the size
// limits, where writing the rows out would be unreadable.
std::string Rows(int rows, int cells) {
  std::string row;
  for (int i = 0; i < cells; ++i) row += i == 0 ? "R" : " R";
  std::string list = "[";
  for (int i = 0; i < rows; ++i) list += (i == 0 ? "\"" : ", \"") + row + "\"";
  return list + "]";
}

TEST(ScenarioInput, ValuesThatDoNotFitTheirFieldAreRefusedByName) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The numbers sit just past, or far past, what a type can hold: 2147483648 is one more than a
  // 32-bit int's maximum, 18446744073709551615 is the largest unsigned 64-bit value and would turn
  // into -1 if narrowed, and 1e300 fits a double but not a float. 1e999 does not fit even a
  // double, so the fault is reported against the file and not a field.
  const std::vector<Case> cases = {
      {R"({"level": {"width": 1e999, "height": 3, "dots": ["R"]}})",
       "file: a number too large to read"},
      {Scenario(R"("seed": 1, "authored": {"offSet": 2147483648})"),
       "authored.offSet: out of range"},
      {Scenario(R"("seed": 1, "authored": {"basePieceValue": 18446744073709551615})"),
       "authored.basePieceValue: out of range"},
      {Scenario(R"("random": [18446744073709551615])"), "random[0]: out of range"},
      {Scenario(R"("seed": 1, "authored": {"refillDelay": 1e300})"),
       "authored.refillDelay: out of range"},
      {Scenario(R"("seed": 1, "steps": [{"swipeAngle": [0, 0], "angle": 0, "length": 1e300}])"),
       "steps[0].length: out of range"},
      {Scenario(R"("seed": 1, "steps": [{"press": [1e300, 0]}])"), "steps[0].press: out of range"},
      {Scenario(R"("seed": 1, "frameSeconds": "1e-2147483648")"),
       "frameSeconds: expected a positive number or a fraction \"a/b\", found "
       "\"1e-2147483648\""},
      {Scenario(R"("seed": -1)"), "seed: expected a whole number"},
      {Scenario(R"("board": )" + Rows(101, 1)), "board: more than 100 rows"},
      {Scenario(R"("board": )" + Rows(1, 1000)), "board[0]: more than 100 cells"},
      {Scenario(R"("board": ["R G B", "G B R", "K18446744073709551615:R R G"])"),
       "board: cell (0, 0): token \"K18446744073709551615:R\" does not parse"},
      // A million prefixes are read one after another, not by a million nested calls.
      {Scenario(R"("board": ["R G B", "G B R", ")" +
                [] {
                  // The token grows to two million characters, enough for a parser that recursed
                  // once per prefix to exhaust an ordinary stack.
                  std::string many;
                  for (int i = 0; i < 1000000; ++i) many += "L:";
                  return many;
                }() +
                R"(Q R G"])"),
       "board: cell (0, 0): token \"L:L:"},
  };
  for (const Case& c : cases) {
    // Only the start of the error is compared, because the last case quotes its huge token back.
    // The text shown on failure is cut to 200 characters for the same reason.
    EXPECT_EQ(ErrorOf(c.text).substr(0, c.message.size()), c.message) << c.text.substr(0, 200);
  }
}

TEST(ScenarioInput, WorldPathsTheSystemRefusesAreNamedWithItsReason) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "m3-scenario-paths";
  // Leftovers of an interrupted earlier run would otherwise change what the paths below refer to.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A regular file used as a directory component of the first path makes the system answer "Not a
  // directory".
  std::ofstream(dir / "plain") << "{}";
  struct Case {
    std::string world;
    std::string reason;
  };
  // The second name has 305 characters, above the usual limit of 255 for one path component. The
  // first two reasons are the system's own error texts.
  const std::vector<Case> cases = {
      {(dir / "plain" / "world.json").string(), "Not a directory"},
      {(dir / (std::string(300, 'w') + ".json")).string(), "File name too long"},
      {dir.string(), "it is a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(R"({"world": ")" + c.world + R"("})"),
              "world: " + c.world + ": cannot be read (" + c.reason + ")");
  }
  std::filesystem::remove_all(dir);
}

TEST(ScenarioInput, ExtremeButFittingValuesPlayOn) {
  // In the last two cases, swiping (2, 0) up exchanges its G with the R above, so the bottom row
  // becomes R R R. That makes a line, and the extreme offsets and hit points are really used while
  // pieces are cleared and refilled.
  const std::vector<std::string> cases = {
      // A wait finer than the clock keeps waits one frame, as any wait does at least.
      Scenario(R"("seed": 1, "steps": [{"seconds": 1e-130}, {"seconds": 1e-45}])"),
      // New pieces start two billion rows up and still fall into place.
      Scenario(R"("seed": 1, "authored": {"offSet": 2147483647, "basePieceValue": 2147483647},
                  "board": ["R G B", "G B R", "R R G"], "start": "move",
                  "steps": [{"swipe": [2, 0], "dir": "up"}, {"seconds": 3}])"),
      Scenario(
          R"("seed": 1, "authored": {"offSet": -2147483648, "hitPoints": {"Lock": -2147483648}},
                  "board": ["R G B", "G B R", "L:R R G"], "start": "move",
                  "steps": [{"swipe": [2, 0], "dir": "up"}, {"seconds": 3}])"),
  };
  for (const std::string& text : cases) EXPECT_EQ(ErrorOf(text), "(no error)") << text;
}

class ScenarioInputProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("MATCH3_BINARY") == nullptr) GTEST_SKIP() << "MATCH3_BINARY is not set";
    dir_ = std::filesystem::temp_directory_path() / "m3-scenario-program";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // This also runs after a skipped SetUp; dir_ is then still empty and there is nothing to remove.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ScenarioInputProgram, ARefusedFileExitsWithStatusTwoAndOneLine) {
  std::ofstream(dir_ / "huge-number.json") << R"({"level": {"width": 1e999}})";
  std::ofstream(dir_ / "tiny-wait.json")
      << Scenario(R"("seed": 1, "frameSeconds": "1e-2147483648")");
  std::ofstream(dir_ / "big.json").close();
  // The size is 16777217 bytes, one more than 16 MB, so the file lies just beyond the limit.
  // Resizing extends it without writing the content from here.
  std::filesystem::resize_file(dir_ / "big.json", (16u << 20) + 1);
  struct Case {
    std::string file;
    std::string message;
  };
  // The empty name leaves the path pointing at the directory itself, which gives the last message.
  const std::vector<Case> cases = {
      {"huge-number.json", "file: a number too large to read"},
      {"tiny-wait.json", "frameSeconds: expected a positive number"},
      {"big.json", "is larger than 16 MB; not read"},
      {"", "cannot be read (it is a directory)"},
  };
  for (const Case& c : cases) {
    const testing::ProgramOutput run =
        testing::RunMatch3("scenario " + (dir_ / c.file).string() + " 2>&1");
    EXPECT_EQ(run.status, 2) << c.file << ": " << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    // A search is used because the program may print the file's path or other text ahead of the
    // message.
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace m3
