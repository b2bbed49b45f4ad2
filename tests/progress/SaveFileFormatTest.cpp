// The save file against files a real BinaryFormatter wrote: we read what it wrote, and we write
// the same bytes for the same record.
#include <gtest/gtest.h>

#include <bit>

#include "progress/SaveDataFormat.h"
#include "progress/SaveDataJson.h"
#include "tests/progress/SaveFixtures.h"

namespace m3 {
namespace {

using testing_support::SaveFixtureBytes;
using testing_support::SaveFixtureJson;
using testing_support::SaveFixtureNames;

// The parameter is a fixture's base name, so each TEST_P below runs once per fixture.
class SaveFixture : public ::testing::TestWithParam<std::string> {};

// A JSON null means the array is absent, which is not the same as an array of length zero. The
// size check is fatal so that the loop cannot index past the shorter side; it leaves only this
// helper, and the caller goes on to the next field.
template <class T>
void ExpectArray(const nlohmann::json& expected, const std::optional<std::vector<T>>& actual,
                 const char* field) {
  // Puts the field's name into failure messages, since all three arrays fail on the same lines.
  SCOPED_TRACE(field);
  if (expected.is_null()) {
    EXPECT_FALSE(actual.has_value());
    return;
  }
  ASSERT_TRUE(actual.has_value());
  ASSERT_EQ(actual->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*actual)[i], expected[i].get<T>()) << "entry " << i;
  }
}

TEST_P(SaveFixture, ReadsEveryFieldAsBinaryFormatterDid) {
  const nlohmann::json expected = SaveFixtureJson(GetParam());
  const SaveDataRead read = ReadSaveData(SaveFixtureBytes(GetParam()));
  ExpectArray(expected["isActive"], read.data.isActive, "isActive");
  ExpectArray(expected["highScores"], read.data.highScores, "highScores");
  ExpectArray(expected["stars"], read.data.stars, "stars");
  EXPECT_EQ(read.data.totalScore, expected["totalScore"].get<std::int32_t>());
  // The fixture gives the volume as the hexadecimal text of its bits, so the comparison is exact
  // and works for a NaN, which is unequal even to itself.
  const auto bits =
      std::stoul(expected["volumeMusicBackgroundBits"].get<std::string>(), nullptr, 16);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read.data.volumeMusicBackground), bits);
  EXPECT_EQ("SaveData, " + read.libraryName, expected["type"].get<std::string>());
}

TEST_P(SaveFixture, WritesTheSameBytesForTheSameRecord) {
  const std::string original = SaveFixtureBytes(GetParam());
  const SaveDataRead read = ReadSaveData(original);
  EXPECT_EQ(WriteSaveData(read.data), original);
  // No library name is passed to either call, so both rely on the default being the one in the
  // fixtures.
  EXPECT_EQ(WriteSaveData(SaveDataFromJson(SaveFixtureJson(GetParam()))), original);
}

TEST_P(SaveFixture, ShowsAsTheFixturesJson) {
  const SaveDataRead read = ReadSaveData(SaveFixtureBytes(GetParam()));
  // Both sides are nlohmann::json, whose objects compare by key, so member order does not matter
  // here.
  EXPECT_EQ(nlohmann::json(SaveDataToJson(read.data, read.libraryName)),
            SaveFixtureJson(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BinaryFormatterFiles, SaveFixture, ::testing::ValuesIn(SaveFixtureNames()),
                         [](const auto& p) { return p.param; });

TEST(SaveFileFormat, OwnOutputReadsBackMemberForMember) {
  SaveData data = NewSaveData();
  for (int i = 0; i < kSaveDataLevels; ++i) {
    // The patterns differ per field and cover the edges: scores start at -77, and stars run
    // through 0 to 3.
    SetLevelUnlocked(data, i, i % 3 == 0);
    SetHighScoreAt(data, i, i * 1000 - 77);
    SetStarsAt(data, i, i % 4);
  }
  data.totalScore = -123456789;
  data.volumeMusicBackground = std::bit_cast<float>(0x7FC00001u);  // a NaN keeps its payload
  const SaveDataRead back = ReadSaveData(WriteSaveData(data));
  EXPECT_EQ(back.data.isActive, data.isActive);
  EXPECT_EQ(back.data.highScores, data.highScores);
  EXPECT_EQ(back.data.stars, data.stars);
  EXPECT_EQ(back.data.totalScore, data.totalScore);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back.data.volumeMusicBackground), 0x7FC00001u);
}

TEST(SaveFileFormat, LibraryNameIsASettingAndIsReadBack) {
  const std::string bytes = WriteSaveData(NewSaveData(), "MyGame");
  EXPECT_EQ(ReadSaveData(bytes).libraryName, "MyGame");
  EXPECT_EQ(ReadSaveData(bytes).data, NewSaveData());
  // The default library name has 70 characters and "MyGame" 6. Both are under 128, so the length
  // prefix takes one byte either way and the sizes differ by 64.
  EXPECT_EQ(bytes.size() + 70 - 6, SaveFixtureBytes("new").size());
}

TEST(SaveFileFormat, LongLibraryNameGetsAMultiByteLength) {
  // A prefix byte carries seven bits, so 300 needs two: AC 02.
  const std::string name(300, 'x');
  EXPECT_EQ(ReadSaveData(WriteSaveData(NewSaveData(), name)).libraryName, name);
}

}  // namespace
}  // namespace m3
