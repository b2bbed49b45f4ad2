#include "menus/LevelSelectManager.h"

#include <algorithm>

#include "menus/ProgressAccess.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

void LevelSelectManager::Start() {
  gameData = FindProgress(runtime());
  for (const ObjectRef& panel : panels) {
    if (panel) panel->SetActive(false);
  }
  if (gameData) {
    // The whole record is walked: a gap of locked levels does not hide a later unlocked one.
    const std::vector<bool> isActive = UnlockedLevels(gameData->saveData);
    for (std::size_t i = 0; i < isActive.size(); ++i) {
      if (isActive[i]) currentLevel = static_cast<int>(i);
    }
  }
  if (panels.empty()) return;
  // A level beyond the last page opens the last page rather than nothing.
  page = std::clamp(currentLevel / kLevelsPerPage, 0, static_cast<int>(panels.size()) - 1);
  ShowPage(page);
}

void LevelSelectManager::PageRight() {
  if (page >= static_cast<int>(panels.size()) - 1) return;
  if (currentPanel) currentPanel->SetActive(false);
  ShowPage(page + 1);
}

void LevelSelectManager::PageLeft() {
  if (page <= 0) return;
  if (currentPanel) currentPanel->SetActive(false);
  ShowPage(page - 1);
}

void LevelSelectManager::ShowPage(int index) {
  page = index;
  currentPanel = panels[static_cast<std::size_t>(index)];
  if (currentPanel) currentPanel->SetActive(true);
}

}  // namespace m3
