#include "menus/ProgressAccess.h"

#include "platform/Runtime.h"

namespace m3 {

Ref<GameData> FindProgress(Runtime& /*runtime*/) {
  // The class-wide survivor, never a search, which could meet a duplicate on its way out.
  return GameData::gameData;
}

void SaveProgress(const Ref<GameData>& holder) {
  if (holder) holder->Save();
}

std::vector<bool> UnlockedLevels(const SaveData& record) {
  return record.isActive.value_or(std::vector<bool>{});
}

}  // namespace m3
