#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"
#include "services/GameServicesClient.h"
#include "services/GameServicesIds.h"

namespace m3 {

// A title-screen panel that shows what the game-services client holds: each level achievement,
// locked or unlocked, and the best total score. It reads the client while it is up.
class GameServicesPanel : public Component {
 public:
  // Authored.
  std::shared_ptr<GameServicesClient> client;
  GameServicesIds ids;
  std::vector<Ref<Label>> achievementTexts;  // Level 10, 50, 100, 150
  Ref<Label> scoreText;

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();

  void OpenGameServices();
  void CloseGameServices();
};

}  // namespace m3
