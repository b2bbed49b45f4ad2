#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "progress/GameData.h"

namespace m3 {

// Switches the title screen between its four panels, saving progress on every switch.
class GameStartManager : public Component {
 public:
  // Authored.
  ObjectRef startPanel;
  ObjectRef menuGamePanel;
  ObjectRef levelPanel;
  ObjectRef settingsPanel;

  Ref<GameData> gameData;

  void Awake() override;
  void Start() override;

  void MenuGame();
  void PlayGame();
  void Home();
  void Settings();
  void Quit();

 private:
  void ShowOnly(const ObjectRef& panel);
};

}  // namespace m3
