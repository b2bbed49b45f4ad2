// The save file against the real thing: a .NET program (tools/SaveFileCheck.cs) reads the files
// our writer made and writes files our reader must read. Needs mono's compiler and runtime.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/AtomicFile.h"
#include "progress/SaveDataFormat.h"
#include "tests/progress/ProgressTestRig.h"

namespace m3 {
namespace {

// The same text tools/SaveFileCheck.cs makes of a record.
std::string Describe(const SaveData& data) {
  std::string text;
  // An absent array prints " null" and an empty one just its name, so the two stay different in
  // the text.
  auto list = [&](const char* name, const auto& array) {
    text += name;
    if (!array) text += " null";
    if (array) {
      // The cast turns a bool entry into a number too: isActive holding false and true prints
      // "isActive 0 1".
      for (auto value : *array) text += " " + std::to_string(static_cast<std::int64_t>(value));
    }
    text += "\n";
  };
  list("isActive", data.isActive);
  list("highScores", data.highScores);
  list("stars", data.stars);
  text += "totalScore " + std::to_string(data.totalScore) + "\n";
  char bits[16];
  // The volume goes out as its 32 bits in hex, 0.5f as 3F000000, because decimal text could round
  // a value or lose a NaN's payload. Eight digits and the terminator fit the 16 characters.
  std::snprintf(bits, sizeof bits, "%08X",
                std::bit_cast<std::uint32_t>(data.volumeMusicBackground));
  return text + "volumeBits " + bits + "\n";
}

// Records chosen for the edges of the format; each key becomes a file's stem in the exchange test.
std::map<std::string, SaveData> OurTable() {
  std::map<std::string, SaveData> table;
  table["fresh"] = NewSaveData();
  SaveData played = NewSaveData();
  // Scores run from 1000 at level 0 to 1663 at level 39 and differ at each level, so a shifted
  // entry shows.
  for (int i = 0; i < 40; ++i) {
    SetLevelUnlocked(played, i, true);
    SetHighScoreAt(played, i, 1000 + i * 17);
    SetStarsAt(played, i, i % 4);
  }
  played.totalScore = 123456;
  played.volumeMusicBackground = 0.8f;
  table["played"] = played;
  // Both ends of the 32-bit range, and a negative zero that == would not tell from zero; its bits,
  // 80000000, do.
  table["extremes"] =
      SaveData{std::vector<bool>{false, true}, std::vector<std::int32_t>{INT32_MIN, INT32_MAX},
               std::vector<std::int32_t>{-1}, INT32_MIN, -0.0f};
  // Here {} leaves all three arrays absent, while the record below has them present and empty. The
  // NaN carries payload bits that must survive the trip.
  table["nan"] = SaveData{{}, {}, {}, 1, std::bit_cast<float>(0xFFC00042u)};
  // Bits of 1 are the smallest positive float, which would turn into zero if either side flushed
  // denormals.
  table["denormal"] = SaveData{std::vector<bool>{}, std::vector<std::int32_t>{},
                               std::vector<std::int32_t>{}, 2, std::bit_cast<float>(1u)};
  SaveData noStars = NewSaveData();
  noStars.stars.reset();
  table["nostars"] = noStars;
  SaveData noHighScores = NewSaveData();
  noHighScores.highScores.reset();
  table["nohighscores"] = noHighScores;
  SaveData noUnlocks = NewSaveData();
  noUnlocks.isActive.reset();
  table["nounlocks"] = noUnlocks;
  table["long"] = SaveData{std::vector<bool>(1000, true), std::vector<std::int32_t>(1000, 5),
                           std::vector<std::int32_t>(2, 3), 4, 1.0f};
  return table;
}

bool HaveMono() {
  return std::system("command -v mcs >/dev/null && command -v mono >/dev/null") == 0;
}

TEST(DotNetExchange, BinaryFormatterReadsOurFilesAndWeReadItsFiles) {
  if (!HaveMono()) GTEST_SKIP() << "mono-mcs is not installed (scripts/install-deps installs it)";
  testing_support::ProgressRig rig;
  const auto ours = rig.root / "ours";
  const auto theirs = rig.root / "theirs";
  std::filesystem::create_directories(ours);
  std::string error;
  for (const auto& [name, data] : OurTable()) {
    ASSERT_TRUE(WriteFileAtomically(ours / (name + ".fun"), WriteSaveData(data), error));
    ASSERT_TRUE(WriteFileAtomically(ours / (name + ".txt"), Describe(data), error));
  }
  const auto program = rig.root / "Assembly-CSharp.exe";
  const auto output = rig.root / "output.txt";
  const std::string source = std::string(MATCH3_SOURCE_DIR) + "/tools/SaveFileCheck.cs";
  const std::string build =
      "mcs -out:'" + program.string() + "' '" + source + "' >'" + output.string() + "' 2>&1";
  std::string printed;
  // The message is evaluated just when the assertion fails; the comma expression then loads the
  // compiler's output before it is printed.
  ASSERT_EQ(std::system(build.c_str()), 0) << (ReadWholeFile(output, printed), printed);
  const std::string run = "mono '" + program.string() + "' '" + ours.string() + "' '" +
                          theirs.string() + "' >'" + output.string() + "' 2>&1";
  const int status = std::system(run.c_str());
  ReadWholeFile(output, printed);
  ASSERT_EQ(status, 0) << printed;
  // A zero status could also come from a run that found no files, so the count, nine for this
  // table, is checked as well.
  EXPECT_NE(printed.find(std::to_string(OurTable().size()) + " files read"), std::string::npos)
      << printed;

  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(theirs)) {
    if (entry.path().extension() != ".fun") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string bytes;
    std::string expected;
    ASSERT_TRUE(ReadWholeFile(entry.path(), bytes));
    ASSERT_TRUE(
        ReadWholeFile(std::filesystem::path(entry.path()).replace_extension(".txt"), expected));
    const SaveDataRead read = ReadSaveData(bytes);
    // Compared as text, since a NaN volume never equals itself.
    EXPECT_EQ(Describe(read.data), expected);
    // Its layout is ours: the same record gives the same bytes.
    EXPECT_EQ(WriteSaveData(read.data, read.libraryName), bytes);
    ++checked;
  }
  // Without this floor, an empty folder would pass the loop with nothing checked.
  EXPECT_GE(checked, 10);
}

}  // namespace
}  // namespace m3
