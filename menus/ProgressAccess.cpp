#include "menus/ProgressAccess.h"

#include "platform/Runtime.h"

namespace m3 {

Ref<GameData> FindProgress(Runtime& runtime) {
  GameData* holder = runtime.Find<GameData>();
  return holder ? holder->object().GetRef<GameData>() : Ref<GameData>();
}

void SaveProgress(const Ref<GameData>& holder) {
  if (holder) holder->Save();
}

std::vector<bool> UnlockedLevels(const SaveData& record) {
  return record.isActive.value_or(std::vector<bool>{});
}

}  // namespace m3
