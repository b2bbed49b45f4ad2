#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "progress/GameData.h"

namespace m3 {

class ConfirmPanel;
class GameServicesManager;

// One level on a level-select page: locked or playable, with its earned stars.
class LevelButton : public Component {
 public:
  // Authored.
  int level = 1;  // 1-based
  bool isActive = false;
  int starsActive = 0;
  std::string activeSprite = "ui:level";
  std::string lockedSprite = "ui:level-locked";
  std::vector<ObjectRef> stars;  // three star images, left to right
  Ref<Label> levelText;
  Ref<m3::ConfirmPanel> confirmPanel;

  // Run-time.
  Ref<Image> buttonImage;
  Ref<Button> myButton;
  Ref<GameData> gameData;
  Ref<GameServicesManager> gameServicesManager;

  void Start() override;
  // The press handler; `pressedLevel` is the number the button passes.
  void ConfirmPanel(int pressedLevel);

  void LoadData();
  void ActivateStars();
  void ShowLevel();
  void DecideSprite();
};

}  // namespace m3
