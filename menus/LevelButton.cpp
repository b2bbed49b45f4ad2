/*
 * Draws one level-select button from the saved record and passes a press on to the confirm panel.
 * Start loads the record before drawing, since the stars and the sprite come from the starsActive
 * and isActive that LoadData leaves. Without a record the authored values stand.
 */
#include "menus/LevelButton.h"

#include <algorithm>

#include "menus/ConfirmPanel.h"
#include "menus/ProgressAccess.h"
#include "menus/StarImages.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "services/GameServicesManager.h"

namespace m3 {

void LevelButton::Start() {
  gameData = FindProgress(runtime());
  // Looked up: the first copy of the reporter, kept from an earlier scene, is the one used.
  if (auto* services = runtime().Find<GameServicesManager>()) {
    gameServicesManager = services->object().GetRef<GameServicesManager>();
  }
  buttonImage = object().GetRef<Image>();
  myButton = object().GetRef<Button>();
  LoadData();
  ActivateStars();
  ShowLevel();
  DecideSprite();
}

void LevelButton::LoadData() {
  if (!gameData) return;
  isActive = LevelUnlocked(gameData->saveData, level - 1);
  starsActive = std::clamp(StarsAt(gameData->saveData, level - 1), 0, 3);
}

void LevelButton::ActivateStars() { SetFirstStars(stars, starsActive, true); }

void LevelButton::ShowLevel() {
  if (levelText) levelText->text = std::to_string(level);
}

void LevelButton::DecideSprite() {
  if (buttonImage) buttonImage->picture = isActive ? activeSprite : lockedSprite;
  if (myButton) myButton->interactable = isActive;
  // A locked level shows no number.
  if (levelText) levelText->object().SetActive(isActive);
}

// Uses the number passed in, not this button's own level. It must be set before Show, which loads
// the record for it. The milestone check runs even when no panel is set.
void LevelButton::ConfirmPanel(int pressedLevel) {
  if (confirmPanel) {
    confirmPanel->level = pressedLevel;
    confirmPanel->Show();
  }
  if (gameData && gameServicesManager) {
    RunMilestoneCheck(*gameServicesManager, UnlockedLevels(gameData->saveData));
  }
}

}  // namespace m3
