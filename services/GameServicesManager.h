#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "services/GameServicesClient.h"
#include "services/GameServicesIds.h"

namespace m3 {

// Reports level milestones and the total score to the game-services client. It holds nothing but
// its board reference: what is unlocked and the scores are the client's.
class GameServicesManager : public Component {
 public:
  // Authored: the client every copy talks to, and the platform identifiers.
  std::shared_ptr<GameServicesClient> client;
  GameServicesIds ids;

  // The scene's object tagged "Board", looked up at scene start; empty in the menu scene.
  ObjectRef board;

  void Start() override;

  void Level10Achievement();
  void Level50Achievement();
  void Level100Achievement();
  void Level150Achievement();
  // The achievement that belongs to the board's level, if any (for buttons).
  void LevelAchievements();
  // The same for a given 0-based level index.
  void LevelAchievementsAt(int levelIndex);
  void Leaderboard(int totalScore);

 private:
  void Unlock(const std::string& id, const std::string& warning);
};

// Asks for every level achievement whose level is unlocked in `isActive` (0-based level index);
// the ones the client already reports unlocked are skipped by their operation. Entries past the
// end of a short record count as locked.
void RunMilestoneCheck(GameServicesManager& services, const std::vector<bool>& isActive);

// An object holding a manager that talks to `client`.
Template GameServicesManagerTemplate(std::shared_ptr<GameServicesClient> client,
                                     GameServicesIds ids = {});

}  // namespace m3
