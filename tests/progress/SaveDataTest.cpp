// Progress arrays of any stored length: reads never leave them, writes grow them up to 171.
#include <gtest/gtest.h>

#include <algorithm>

#include "progress/SaveData.h"

namespace m3 {
namespace {

TEST(SaveData, FirstRunRecordUnlocksOnlyTheFirstLevel) {
  const SaveData data = NewSaveData();
  ASSERT_EQ(data.isActive->size(), 171u);
  EXPECT_EQ(std::count(data.isActive->begin(), data.isActive->end(), true), 1);
  EXPECT_TRUE(LevelUnlocked(data, 0));
  EXPECT_EQ(*data.highScores, std::vector<std::int32_t>(171, 0));
  EXPECT_EQ(*data.stars, std::vector<std::int32_t>(171, 0));
  EXPECT_EQ(data.totalScore, 0);
  EXPECT_EQ(data.volumeMusicBackground, 0.5f);
}

TEST(SaveData, ReadsOutsideAShortOrAbsentArrayAreLockedAndZero) {
  // A default record has no arrays; stars stays absent for the last check, which reads zero from
  // it.
  SaveData data;
  data.isActive = std::vector<bool>{true, true};
  data.highScores = std::vector<std::int32_t>{5};
  EXPECT_TRUE(LevelUnlocked(data, 1));
  EXPECT_FALSE(LevelUnlocked(data, 2));
  EXPECT_FALSE(LevelUnlocked(data, -1));
  EXPECT_EQ(HighScoreAt(data, 1), 0);
  EXPECT_EQ(StarsAt(data, 0), 0);
}

// An array's length before a write, the index written, and the length expected after it.
struct Growth {
  std::size_t length;
  int index;
  std::size_t lengthAfter;
};

class ShortArray : public ::testing::TestWithParam<Growth> {};

TEST_P(ShortArray, GrowsToTakeAnEntryButNeverPast171) {
  const Growth g = GetParam();
  SaveData data;
  data.highScores = std::vector<std::int32_t>(g.length, 7);
  SetHighScoreAt(data, g.index, 99);
  EXPECT_EQ(data.highScores->size(), g.lengthAfter);
  // An index below zero or past the final length was not stored, so it reads back as zero.
  const bool stored = g.index >= 0 && static_cast<std::size_t>(g.index) < g.lengthAfter;
  EXPECT_EQ(HighScoreAt(data, g.index), stored ? 99 : 0);
  // The first entry keeps its 7 unless it was the one written.
  if (g.length > 0) {
    EXPECT_EQ((*data.highScores)[0], g.index == 0 ? 99 : 7);
  }
}

// Index 5 on five entries adds one; 170 grows the array to its full 171; 171 and -1 change
// nothing. An array already 200 long is not cut, and index 190 inside it is still written.
INSTANTIATE_TEST_SUITE_P(Table, ShortArray,
                         ::testing::Values(Growth{5, 2, 5}, Growth{5, 5, 6}, Growth{5, 170, 171},
                                           Growth{5, 171, 5}, Growth{0, 0, 1},
                                           Growth{200, 190, 200}, Growth{5, -1, 5}));

TEST(SaveData, AbsentArrayIsCreatedByAWrite) {
  SaveData data;
  SetLevelUnlocked(data, 3, true);
  // Created just long enough for index 3, with the entries before it locked, not at the full 171.
  EXPECT_EQ(data.isActive, (std::vector<bool>{false, false, false, true}));
}

TEST(SaveData, FillingAbsentArraysKeepsEveryOtherField) {
  SaveData data;
  data.highScores = std::vector<std::int32_t>{1, 2, 3};
  data.totalScore = 42;
  data.volumeMusicBackground = 0.1f;
  // The result is the number of arrays filled: two here, none when called again.
  EXPECT_EQ(FillAbsentArrays(data), 2);
  EXPECT_EQ(*data.highScores, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(data.isActive, NewSaveData().isActive);
  EXPECT_EQ(data.stars, NewSaveData().stars);
  EXPECT_EQ(data.totalScore, 42);
  EXPECT_EQ(data.volumeMusicBackground, 0.1f);
  EXPECT_EQ(FillAbsentArrays(data), 0);
}

}  // namespace
}  // namespace m3
