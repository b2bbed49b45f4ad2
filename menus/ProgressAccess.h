#pragma once

#include <vector>

#include "platform/Ref.h"
#include "progress/GameData.h"

namespace m3 {

class Runtime;

// The menus' view of saved progress. A record read from an old or foreign file may hold fewer
// entries than there are levels, so every read past the end counts as locked, no stars, no score,
// and writes past the end are dropped.

// The scene's progress holder, or empty.
[[nodiscard]] Ref<GameData> FindProgress(Runtime& runtime);
// Saves when a holder exists; the menus never save without one.
void SaveProgress(const Ref<GameData>& holder);

[[nodiscard]] bool LevelUnlocked(const SaveData& record, int levelIndex);
[[nodiscard]] int StarsOf(const SaveData& record, int levelIndex);
[[nodiscard]] int HighScoreOf(const SaveData& record, int levelIndex);
[[nodiscard]] std::vector<bool> UnlockedLevels(const SaveData& record);
void UnlockFirstLevel(SaveData& record);

}  // namespace m3
