/*
 * Fills the pop-up for one level from the saved record and starts that level. The caller sets the
 * level before Show; Play then hands it to the next scene through the preferences, counted from 0,
 * so level 5 is stored as 4.
 */
#include "menus/ConfirmPanel.h"

#include <algorithm>

#include "board/LevelPreference.h"
#include "menus/PanelShow.h"
#include "menus/ProgressAccess.h"
#include "menus/StarImages.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

void ConfirmPanel::Show() {
  ShowPanel(object());
  gameData = FindProgress(runtime());
  // Must run before LoadData, while starsActive still holds the count from the previous showing.
  DisableStars();
  LoadData();
  ActivateStars();
  SetText();
  // Level index 0 is unlocked whichever level is shown.
  if (gameData) SetLevelUnlocked(gameData->saveData, 0, true);
}

void ConfirmPanel::DisableStars() { SetFirstStars(stars, starsActive, false); }

void ConfirmPanel::LoadData() {
  if (!gameData) return;
  starsActive = std::clamp(StarsAt(gameData->saveData, level - 1), 0, 3);
  highScore = HighScoreAt(gameData->saveData, level - 1);
}

void ConfirmPanel::ActivateStars() { SetFirstStars(stars, starsActive, true); }

void ConfirmPanel::SetText() {
  if (highScoreText) highScoreText->text = std::to_string(highScore);
  if (starText) starText->text = std::to_string(starsActive) + "/3";
  if (titleText) titleText->text = "Level " + std::to_string(level);
}

void ConfirmPanel::Play() {
  SaveProgress(gameData);
  runtime().preferences().SetInt(kCurrentLevelKey, level - 1);
  runtime().LoadScene(levelToLoad);
}

void ConfirmPanel::Cancel() { object().SetActive(false); }

}  // namespace m3
