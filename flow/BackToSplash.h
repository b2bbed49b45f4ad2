#pragma once

#include <limits>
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
  // Only a damaged "Current Level" holds it: the level after it cannot be named.
  static constexpr int kNoNextLevel = std::numeric_limits<int>::max();

  std::string sceneToLoad;

  Ref<GameData> gameData;
  Ref<Board> board;  // wired where the level is built

  void Start() override;

  void WinOK();
  void LoseOK();
};

}  // namespace m3
