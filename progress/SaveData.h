#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace m3 {

// The number of levels the progress record is sized for.
inline constexpr int kSaveDataLevels = 171;

// All progress that outlives a run. The member order is the save file's member order. An array
// can be absent (a file may hold a null in its place) and keeps whatever length it was read with.
struct SaveData {
  std::optional<std::vector<bool>> isActive;
  std::optional<std::vector<std::int32_t>> highScores;
  std::optional<std::vector<std::int32_t>> stars;
  std::int32_t totalScore = 0;
  float volumeMusicBackground = 0.5f;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

// The record of a first run: every array 171 entries long, level index 0 unlocked.
SaveData NewSaveData();

// Entry `index` of a progress array; an index outside it (or an absent array) reads as locked or 0,
// so a short record read from an old file never leads outside its array.
bool LevelUnlocked(const SaveData& data, int index);
std::int32_t HighScoreAt(const SaveData& data, int index);
std::int32_t StarsAt(const SaveData& data, int index);

// Writes entry `index`. A shorter (or absent) array grows to take it, but never past 171 entries;
// an index outside 0..170 that the array does not already hold is ignored.
void SetLevelUnlocked(SaveData& data, int index, bool unlocked);
void SetHighScoreAt(SaveData& data, int index, std::int32_t score);
void SetStarsAt(SaveData& data, int index, std::int32_t stars);

// Gives each absent array 171 fresh entries (index 0 unlocked for `isActive`) and keeps every
// other field; returns how many arrays were missing.
int FillAbsentArrays(SaveData& data);

}  // namespace m3
