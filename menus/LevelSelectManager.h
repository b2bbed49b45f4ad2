#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "progress/GameData.h"

namespace m3 {

// The level-select pages: nine levels a page, opening on the page of the furthest unlocked level.
class LevelSelectManager : public Component {
 public:
  static constexpr int kLevelsPerPage = 9;

  // Authored.
  std::vector<ObjectRef> panels;  // page p holds the levels with index 9p to 9p + 8
  int currentLevel = 0;           // without progress, the page follows this index

  // Run-time.
  ObjectRef currentPanel;
  int page = 0;
  Ref<GameData> gameData;

  void Start() override;
  void PageRight();
  void PageLeft();

 private:
  void ShowPage(int index);
};

}  // namespace m3
