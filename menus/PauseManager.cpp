/*
 * Pauses and resumes a level. PauseGame only flips the flag and the dimmed background; Update
 * compares the flag with the panel and, when they differ, switches the panel and sets the phase.
 * The panel's shown state thus records what was last carried out, and the phase is set once per
 * change, not on every frame.
 */
#include "menus/PauseManager.h"

#include "audio/SoundManager.h"
#include "audio/SoundSetting.h"
#include "board/Board.h"
#include "flow/EndGameManager.h"
#include "flow/LevelPhase.h"
#include "platform/Runtime.h"
#include "progress/GameData.h"

namespace m3 {
void PauseManager::Start() {
  gameData = GameData::gameData;

  const Preferences& preferences = runtime().preferences();
  ShowSoundFace(!preferences.HasKey(kSoundKey) || preferences.GetInt(kSoundKey) != 0);
  // A panel authored as shown would otherwise make the first Update take the resume branch and set
  // the phase.
  ShowPanel(false);
  ShowLevel();
}

void PauseManager::Update() {
  if (paused) {
    if (panelShown()) return;
    ShowPanel(true);
    if (LevelPhase* owner = phase.get()) owner->Set(GameState::pause);
    if (endGameManager) endGameManager->MakeDifferentColorCounter();
    return;
  }
  if (!panelShown()) return;
  ShowPanel(false);
  if (LevelPhase* owner = phase.get()) {
    // A level that was won or lost while the panel was up stays frozen.
    const int ending = endGameManager ? endGameManager->winOrLose : 0;
    // A turn still settling hands the board back itself when it is done.
    const bool frozen = ending == 1 || ending == 2 || (board && board->IsSettling());
    owner->Set(frozen ? GameState::pause : GameState::move);
  }
  if (endGameManager) endGameManager->MakeDifferentColorCounter();
}

void PauseManager::PauseGame() {
  paused = !paused;
  if (Object* dim = transparentBackground.get()) dim->SetActive(paused);
}

// A missing key counts as on, as in Start, so the first press stores 0 and shows the off picture.
void PauseManager::SoundButton() {
  Preferences& preferences = runtime().preferences();
  if (!preferences.HasKey(kSoundKey) || preferences.GetInt(kSoundKey) != 0) {
    preferences.SetInt(kSoundKey, 0);
    ShowSoundFace(false);
  } else {
    preferences.SetInt(kSoundKey, 1);
    ShowSoundFace(true);
  }
  if (sound) sound->adjustVolume();
}

void PauseManager::ExitGame() {
  runtime().LoadScene(kMenuScene);
  if (gameData) gameData->Save();
}

// The board counts levels from 0, so level 0 reads "Level 1".
void PauseManager::ShowLevel() {
  if (!levelText || !board) return;
  // Widened: a damaged "Current Level" can hold the largest int.
  levelText->text = "Level " + std::to_string(static_cast<long long>(board->level) + 1);
}

bool PauseManager::panelShown() const {
  if (Object* panel = pausePanel.get()) return panel->activeSelf();
  return shownWithoutPanel_;
}

void PauseManager::ShowPanel(bool shown) {
  if (Object* panel = pausePanel.get()) {
    panel->SetActive(shown);
  } else {
    shownWithoutPanel_ = shown;
  }
}

void PauseManager::ShowSoundFace(bool on) {
  if (soundButton) soundButton->picture = on ? musicOnSprite : musicOffSprite;
}

}  // namespace m3
