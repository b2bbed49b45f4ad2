/*
 * Turns level milestones and total scores into requests to the game-services client. The four
 * achievement methods all pass through Unlock, which asks the client first and requests only what
 * is still locked. They are reached through the board's current level, through a given level
 * index, or through RunMilestoneCheck, which goes over a whole unlock record. Without a client no
 * request is made.
 */
#include "services/GameServicesManager.h"

#include <utility>

#include "board/Board.h"
#include "platform/Runtime.h"

namespace m3 {

void GameServicesManager::Start() {
  // Looked up: a copy outlives the scene that built it, and no scene builder knows it is there.
  Object* found = runtime().FindWithTag("Board");
  // Left empty when nothing carries the tag, which makes LevelAchievements return early.
  board = found ? found->ref() : ObjectRef();
  // Every copy survives; copies are interchangeable, so no earlier one is looked for.
  runtime().KeepAcrossLoads(object());
}

void GameServicesManager::Level10Achievement() { Unlock(ids.level10, "Unlocked level 10"); }
void GameServicesManager::Level50Achievement() { Unlock(ids.level50, "Unlocked level 50"); }
void GameServicesManager::Level100Achievement() { Unlock(ids.level100, "Unlocked level 100"); }
void GameServicesManager::Level150Achievement() { Unlock(ids.level150, "Unlocked level 150"); }

void GameServicesManager::LevelAchievements() {
  if (!board) return;
  if (const Board* b = board->Get<Board>()) LevelAchievementsAt(b->level);
}

void GameServicesManager::LevelAchievementsAt(int levelIndex) {
  // Indices count from 0, so level 10 is index 9. Only an exact match counts: index 10 asks for
  // nothing, and a milestone passed earlier is not caught up here.
  switch (levelIndex) {
    case 9:
      Level10Achievement();
      break;
    case 49:
      Level50Achievement();
      break;
    case 99:
      Level100Achievement();
      break;
    case 149:
      Level150Achievement();
      break;
    default:
      break;
  }
}

void GameServicesManager::Leaderboard(int totalScore) {
  if (!client) return;
  client->SubmitScore(ids.totalScore, static_cast<std::int64_t>(totalScore));
  runtime().log().Warning(std::to_string(totalScore));
}

void GameServicesManager::Unlock(const std::string& id, const std::string& warning) {
  // Asking first keeps both the request and its log line from repeating once the client reports
  // the achievement as unlocked.
  if (!client || client->IsAchievementUnlocked(id)) return;
  client->UnlockAchievement(id);
  runtime().log().Warning(warning);
}

void RunMilestoneCheck(GameServicesManager& services, const std::vector<bool>& isActive) {
  // A record of 50 entries ends at index 49, so levels 100 and 150 read as locked instead of being
  // looked up past its end.
  auto unlocked = [&](std::size_t index) { return index < isActive.size() && isActive[index]; };
  if (unlocked(9)) services.Level10Achievement();
  if (unlocked(49)) services.Level50Achievement();
  if (unlocked(99)) services.Level100Achievement();
  if (unlocked(149)) services.Level150Achievement();
}

Template GameServicesManagerTemplate(std::shared_ptr<GameServicesClient> client,
                                     GameServicesIds ids) {
  // Every object made from the template shares the one client but gets its own copy of the
  // identifiers.
  return {"GameServicesManager", {}, [client = std::move(client), ids = std::move(ids)](Object& o) {
            auto& manager = o.Add<GameServicesManager>();
            manager.client = client;
            manager.ids = ids;
          }};
}

}  // namespace m3
