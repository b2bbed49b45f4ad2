#pragma once

#include <string>
#include <vector>

#include "flow/SceneNames.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "progress/GameData.h"

namespace m3 {

// The panel that shows a chosen level's stars and best score, and starts it.
class ConfirmPanel : public Component {
 public:
  // Authored.
  std::string levelToLoad = names::kSampleScene;
  std::vector<ObjectRef> stars;  // three star images, left to right
  Ref<Label> highScoreText;
  Ref<Label> starText;
  Ref<Label> titleText;  // optional: "Level " and the number

  // Run-time.
  int level = 0;  // 1-based, set by the level button
  int starsActive = 0;
  int highScore = 0;
  Ref<GameData> gameData;

  // Shows the panel's object and recomputes what it shows.
  void Show();
  void Play();
  void Cancel();

  void DisableStars();
  void LoadData();
  void ActivateStars();
  void SetText();
};

}  // namespace m3
