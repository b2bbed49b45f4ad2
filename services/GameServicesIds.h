#pragma once

#include <string>

namespace m3 {

// The platform identifiers of the four level achievements and the total-score leaderboard. The
// console of each store hands these out, so they are settings rather than code.
struct GameServicesIds {
  std::string level10 = "achievement_level_10";
  std::string level50 = "achievement_level_50";
  std::string level100 = "achievement_level_100";
  std::string level150 = "achievement_level_150";
  std::string totalScore = "leaderboard_total_score";
};

}  // namespace m3
