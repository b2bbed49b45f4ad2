#pragma once

#include <vector>

#include "platform/Ref.h"
#include "progress/GameData.h"

namespace m3 {

class Runtime;

// The scene's progress holder, or empty.
[[nodiscard]] Ref<GameData> FindProgress(Runtime& runtime);
// Saves when a holder exists; the menus never save without one.
void SaveProgress(const Ref<GameData>& holder);
// Which levels are unlocked, by 0-based index; an absent array unlocks nothing.
[[nodiscard]] std::vector<bool> UnlockedLevels(const SaveData& record);

}  // namespace m3
