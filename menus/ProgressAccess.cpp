#include "menus/ProgressAccess.h"

#include <cstddef>

#include "platform/Runtime.h"

namespace m3 {
namespace {

template <class T, class Array>
T EntryOr(const Array& array, int index, T fallback) {
  if (index < 0 || static_cast<std::size_t>(index) >= array.size()) return fallback;
  return array[static_cast<std::size_t>(index)];
}

}  // namespace

Ref<GameData> FindProgress(Runtime& runtime) {
  GameData* holder = runtime.Find<GameData>();
  return holder ? holder->object().GetRef<GameData>() : Ref<GameData>();
}

void SaveProgress(const Ref<GameData>& holder) {
  if (holder) holder->Save();
}

bool LevelUnlocked(const SaveData& record, int levelIndex) {
  return EntryOr(record.isActive, levelIndex, false);
}

int StarsOf(const SaveData& record, int levelIndex) { return EntryOr(record.stars, levelIndex, 0); }

int HighScoreOf(const SaveData& record, int levelIndex) {
  return EntryOr(record.highScores, levelIndex, 0);
}

std::vector<bool> UnlockedLevels(const SaveData& record) {
  return {record.isActive.begin(), record.isActive.end()};
}

void UnlockFirstLevel(SaveData& record) {
  if (!record.isActive.empty()) record.isActive[0] = true;
}

}  // namespace m3
