#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

// 1 once the player chose to rate; absent counts as 0.
inline constexpr const char* kRatedKey = "Rated";
// Games over so far, towards the prompt; absent counts as 0.
inline constexpr const char* kGamesPlayedKey = "GamesPlayed";

// The prompt that asks the player to rate the game, until they do.
class RateManager : public Component {
 public:
  // Authored.
  ObjectRef ratePanel;
  ObjectRef menuPanel;
  ObjectRef startPanel;
  int showRateAfterGameOver = 3;
  std::string storeLink;

  // Mirrors of the two keys above.
  int rated = 0;
  int gamesPlayed = 0;
  int checkPressButton = 0;

  void Start() override;

  void RateBtn();
  void LaterBtn();
  void PressBtn();
};

}  // namespace m3
