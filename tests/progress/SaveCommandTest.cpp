// `match3 save`: what support staff see of a player's file, and files made from what they type.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/SaveCommand.h"
#include "platform/AtomicFile.h"
#include "progress/SaveDataFormat.h"
#include "tests/progress/ProgressTestRig.h"
#include "tests/progress/SaveFixtures.h"

namespace m3 {
namespace {

using testing_support::SaveFixtureNames;
using testing_support::SaveFixturePath;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Calls the command in this process with string streams for input, output and errors, so no
// program has to be started.
Outcome RunSave(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSaveCommand(args, in, out, err);
  return {status, out.str(), err.str()};
}

std::string TextOf(const std::filesystem::path& file) {
  std::string text;
  ReadWholeFile(file, text);
  return text;
}

class SaveCommand : public ::testing::Test {
 protected:
  testing_support::ProgressRig rig;
};

TEST_F(SaveCommand, ShowPrintsEachFixtureAsBinaryFormatterReadItAndWriteTurnsItBack) {
  for (const std::string& name : SaveFixtureNames()) {
    SCOPED_TRACE(name);
    const Outcome shown = RunSave({"show", SaveFixturePath(name + ".fun").string()});
    EXPECT_EQ(shown.status, 0);
    // The JSON beside each fixture is compared whole, spacing and line ends included.
    EXPECT_EQ(shown.out, TextOf(SaveFixturePath(name + ".json")));
    const std::filesystem::path written = rig.root / (name + ".fun");
    // What show printed is fed back to write, and the result must match the fixture byte for byte,
    // so the text form loses nothing of these records.
    EXPECT_EQ(RunSave({"write", written.string()}, shown.out).status, 0);
    EXPECT_EQ(TextOf(written), TextOf(SaveFixturePath(name + ".fun")));
  }
}

TEST_F(SaveCommand, ShowPrintsNullForAnAbsentArray) {
  const Outcome shown = RunSave({"show", SaveFixturePath("nullarray.fun").string()});
  EXPECT_NE(shown.out.find("\"stars\": null"), std::string::npos) << shown.out;
}

TEST_F(SaveCommand, WriteTakesTheVolumeAsANumberWithoutBitsAndALibraryName) {
  const std::filesystem::path file = rig.root / "typed.fun";
  // Written as a person would type it: no bits field, and null for an array to leave absent.
  const std::string typed = R"({"isActive": [true], "highScores": null, "stars": [3],
                                "totalScore": 12, "volumeMusicBackground": 0.8})";
  ASSERT_EQ(RunSave({"write", file.string(), "--library", "Game"}, typed).status, 0);
  const SaveDataRead read = ReadSaveData(TextOf(file));
  EXPECT_EQ(read.libraryName, "Game");
  EXPECT_EQ(read.data.isActive, std::vector<bool>{true});
  EXPECT_FALSE(read.data.highScores.has_value());
  // Exact equality needs 0.8 to end as the float nearest to it, the value the literal 0.8f has.
  EXPECT_EQ(read.data.volumeMusicBackground, 0.8f);
}

TEST_F(SaveCommand, DataDirectoryNamesTheFileBesideIt) {
  const std::string directory = rig.dataDirectory().string();
  // Plain text joining: a directory ending in /data gives a path ending in /dataplayer.fun.
  EXPECT_EQ(RunSave({"path", "--data-dir", directory}).out, directory + "player.fun\n");
  EXPECT_EQ(RunSave({"new", "--data-dir", directory}).status, 0);
  // The rig reads the path it works out itself, so this also shows that new wrote where path said.
  EXPECT_EQ(ReadSaveData(rig.FileBytes()).data, NewSaveData());
  EXPECT_EQ(RunSave({"check", "--data-dir", directory}).status, 0);
}

// One command line to refuse; words is a fragment the error message must contain, which ties the
// refusal to its cause.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  const char* words;
  // Found by googletest through the argument's type; without it a failing case would be described
  // by its raw bytes.
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class SaveCommandRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(SaveCommandRefuses, WithStatusTwoAndOneLine) {
  const Outcome outcome = RunSave(GetParam().args, GetParam().input);
  EXPECT_EQ(outcome.status, 2);
  // Exactly one newline: the message ends its line and no second one follows.
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  EXPECT_NE(outcome.err.find(GetParam().words), std::string::npos) << outcome.err;
  EXPECT_TRUE(outcome.out.empty());
}

const std::string kNew = SaveFixturePath("new.fun").string();
const std::string kJson = SaveFixturePath("new.json").string();

// Most write cases aim at a directory that does not exist, so bad input that slipped through would
// fail as "cannot be written", which lacks the expected words. 2147483648 is one above the largest
// 32-bit score, and "0.5" is a number where the field wants bits. The names become test names, so
// they keep to letters.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveCommandRefuses,
    ::testing::Values(
        Refusal{"NoVerb", {}, "", "usage"}, Refusal{"UnknownVerb", {"frob", kNew}, "", "frob"},
        Refusal{"Missing", {"show", "/nonexistent/player.fun"}, "", "cannot be read"},
        Refusal{"NotASave", {"check", kJson}, "", "serialisation header"},
        Refusal{"NotJson", {"write", "/nonexistent/x.fun"}, "{", "not JSON"},
        Refusal{"FieldMissing", {"write", "/nonexistent/x.fun"}, "{}", "'isActive'"},
        Refusal{"ScoreTooLarge",
                {"write", "/nonexistent/x.fun"},
                R"({"isActive":null,"highScores":null,"stars":null,"totalScore":2147483648,
                    "volumeMusicBackground":0.5})",
                "'totalScore'"},
        Refusal{"BadBits",
                {"write", "/nonexistent/x.fun"},
                R"({"isActive":null,"highScores":null,"stars":null,"totalScore":1,
                    "volumeMusicBackgroundBits":"0.5"})",
                "volumeMusicBackgroundBits"},
        Refusal{"Unwritable",
                {"write", "/nonexistent/x.fun"},
                R"({"isActive":null,"highScores":null,"stars":null,"totalScore":1,
                    "volumeMusicBackground":0.5})",
                "cannot be written"},
        Refusal{"LibraryWithoutName", {"write", kNew, "--library"}, "", "needs a value"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace m3
