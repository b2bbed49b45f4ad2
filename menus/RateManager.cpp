#include "menus/RateManager.h"

#include <limits>
#include <string>

#include "menus/PanelShow.h"
#include "menus/WebLinks.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

void RateManager::Start() {
  Preferences& preferences = runtime().preferences();
  rated = preferences.GetInt(kRatedKey, 0);
  gamesPlayed = preferences.GetInt(kGamesPlayedKey, 0);
  if (gamesPlayed < 0 || gamesPlayed > showRateAfterGameOver) {
    runtime().log().Warning(std::string("Preference \"") + kGamesPlayedKey + "\" holds " +
                            std::to_string(gamesPlayed) + ", outside 0 to " +
                            std::to_string(showRateAfterGameOver));
  }
  // Counted only when this object first starts after the prompt's button was pressed.
  if (checkPressButton != 1 || rated != 0) return;
  // A damaged store can hold the largest int: that one counts as past the threshold too.
  if (gamesPlayed < std::numeric_limits<int>::max()) ++gamesPlayed;
  if (gamesPlayed > showRateAfterGameOver) {
    gamesPlayed = 0;
    if (ratePanel) ShowPanel(*ratePanel);
  }
  preferences.SetInt(kGamesPlayedKey, gamesPlayed);
}

void RateManager::PressBtn() {
  if (menuPanel && startPanel && rated == 0 && ratePanel) ShowPanel(*ratePanel);
  checkPressButton = 1;
}

void RateManager::RateBtn() {
  rated = 1;
  runtime().preferences().SetInt(kRatedKey, 1);
  OpenConfiguredLink(runtime(), "the store page", storeLink);
  if (ratePanel) ratePanel->SetActive(false);
}

void RateManager::LaterBtn() {
  if (ratePanel) ratePanel->SetActive(false);
}

}  // namespace m3
