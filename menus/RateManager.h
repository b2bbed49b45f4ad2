#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

// The prompt that asks the player to rate the game, until they do.
class RateManager : public Component {
 public:
  // Authored.
  ObjectRef ratePanel;
  ObjectRef menuPanel;
  ObjectRef startPanel;
  int showRateAfterGameOver = 3;
  std::string storeLink;

  // Mirrors of "Rated" and "GamesPlayed".
  int rated = 0;
  int gamesPlayed = 0;
  int checkPressButton = 0;

  void Start() override;

  void RateBtn();
  void LaterBtn();
  void PressBtn();
};

}  // namespace m3
