#pragma once

#include <limits>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class Board;
class GameData;
class GameServicesManager;

// The restart and next-level buttons.
class RestartGame : public Component {
 public:
  static constexpr int kLastUnlockingLevel = 152;
  // Only a damaged "Current Level" holds it: the level after it cannot be named.
  static constexpr int kNoNextLevel = std::numeric_limits<int>::max();
  static constexpr int kLastLevel = 170;

  std::string levelToLoad;

  Ref<GameData> gameData;
  Ref<GameServicesManager> gameServicesManager;
  Ref<Board> board;  // wired where the level is built

  void Start() override;

  void Restart();
  void NextLevel();
};

}  // namespace m3
