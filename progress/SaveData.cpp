/*
 * Builds save records and gives access to their per-level arrays, each of which may be absent.
 * Reads and writes go through two shared helpers that tolerate absent arrays and bad indexes, so
 * callers need no checks of their own.
 */
#include "progress/SaveData.h"

namespace m3 {
namespace {

// Returning T by value also turns the proxy that vector<bool> yields into a plain bool.
template <class T>
T EntryAt(const std::optional<std::vector<T>>& array, int index) {
  if (!array || index < 0 || static_cast<std::size_t>(index) >= array->size()) return T{};
  return (*array)[static_cast<std::size_t>(index)];
}

template <class T>
void SetEntry(std::optional<std::vector<T>>& array, int index, T value) {
  if (index < 0) return;
  const auto at = static_cast<std::size_t>(index);
  if (!array) array.emplace();
  if (at >= array->size()) {
    if (index >= kSaveDataLevels) return;
    // Grows just far enough: writing index 5 to a 3-entry array makes 6 entries, with 3 and 4 zero
    // or false. Growth stops at kSaveDataLevels.
    array->resize(at + 1, T{});
  }
  (*array)[at] = value;
}

std::vector<bool> NewUnlockList() {
  std::vector<bool> unlocked(kSaveDataLevels, false);
  unlocked[0] = true;
  return unlocked;
}

}  // namespace

SaveData NewSaveData() {
  SaveData data;
  data.isActive = NewUnlockList();
  data.highScores = std::vector<std::int32_t>(kSaveDataLevels, 0);
  data.stars = std::vector<std::int32_t>(kSaveDataLevels, 0);
  return data;
}

bool LevelUnlocked(const SaveData& data, int index) { return EntryAt(data.isActive, index); }
std::int32_t HighScoreAt(const SaveData& data, int index) {
  return EntryAt(data.highScores, index);
}
std::int32_t StarsAt(const SaveData& data, int index) { return EntryAt(data.stars, index); }

void SetLevelUnlocked(SaveData& data, int index, bool unlocked) {
  SetEntry(data.isActive, index, unlocked);
}
void SetHighScoreAt(SaveData& data, int index, std::int32_t score) {
  SetEntry(data.highScores, index, score);
}
void SetStarsAt(SaveData& data, int index, std::int32_t stars) {
  SetEntry(data.stars, index, stars);
}

// Replaces only absent arrays; one that is present but short or empty stays as it is. The result,
// 0 to 3, tells how many were made.
int FillAbsentArrays(SaveData& data) {
  int filled = 0;
  if (!data.isActive) {
    data.isActive = NewUnlockList();
    ++filled;
  }
  if (!data.highScores) {
    data.highScores = std::vector<std::int32_t>(kSaveDataLevels, 0);
    ++filled;
  }
  if (!data.stars) {
    data.stars = std::vector<std::int32_t>(kSaveDataLevels, 0);
    ++filled;
  }
  return filled;
}

}  // namespace m3
