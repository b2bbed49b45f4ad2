#pragma once

#include <string>

#include "flow/SceneNames.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

class Board;
class LevelPhase;
class EndGameManager;
class GameData;
class SoundManager;

// The level's pause button and pause panel. While paused the board is held still; on resume it
// gets its moves back, unless the level ended meanwhile. The panel also carries the level number,
// the sound switch and the way back to the menu.
class PauseManager : public Component {
 public:
  static constexpr const char* kMenuScene = names::kSplash;

  // Read every frame by the board, which stays in `pause` while it is true.
  bool paused = false;

  // Authored.
  ObjectRef pausePanel;
  ObjectRef transparentBackground;
  Ref<Image> soundButton;
  std::string musicOnSprite = "ui:sound-on";
  std::string musicOffSprite = "ui:sound-off";
  Ref<Label> levelText;

  // Wired where the level is built.
  Ref<Board> board;
  Ref<LevelPhase> phase;  // sets the board's state
  Ref<SoundManager> sound;
  Ref<GameData> gameData;
  Ref<EndGameManager> endGameManager;

  void Start() override;
  // The panel follows `paused` one frame later, so two presses in one frame change nothing.
  void Update() override;

  // The pause button; pressed again it resumes.
  void PauseGame();
  void SoundButton();
  void ExitGame();
  void ShowLevel();

  [[nodiscard]] bool panelShown() const;

 private:
  void ShowPanel(bool shown);
  void ShowSoundFace(bool on);
  // Stands in for the panel's shown flag when the scene was authored without a panel, so the
  // board is still handed back on resume.
  bool shownWithoutPanel_ = false;
};

}  // namespace m3
