/*
 * Moves between the title panels through ShowOnly, which also saves. Awake finds the progress
 * holder first, because Start already calls ShowOnly.
 */
#include "menus/GameStartManager.h"

#include "menus/ProgressAccess.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

void GameStartManager::Awake() { gameData = FindProgress(runtime()); }

void GameStartManager::Start() { ShowOnly(startPanel); }

void GameStartManager::MenuGame() { ShowOnly(menuGamePanel); }
void GameStartManager::Home() { ShowOnly(menuGamePanel); }
void GameStartManager::PlayGame() { ShowOnly(levelPanel); }
void GameStartManager::Settings() { ShowOnly(settingsPanel); }

void GameStartManager::Quit() {
  runtime().system().Quit();
  runtime().log().Info("Quit Game");
  SaveProgress(gameData);
}

// Unset panels are skipped. If the wanted panel is itself unset, the other set panels are still
// turned off.
void GameStartManager::ShowOnly(const ObjectRef& panel) {
  for (const ObjectRef* each : {&startPanel, &menuGamePanel, &levelPanel, &settingsPanel}) {
    if (*each) (*each)->SetActive(*each == panel);
  }
  SaveProgress(gameData);
}

}  // namespace m3
