#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class Board;
class GameData;

// The OK buttons of the win and lose panels.
class BackToSplash : public Component {
 public:
  static constexpr int kLastUnlockingLevel = 152;

  std::string sceneToLoad;

  Ref<GameData> gameData;
  Ref<Board> board;

  void Start() override;

  void WinOK();
  void LoseOK();
};

}  // namespace m3
