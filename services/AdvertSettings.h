#pragma once

#include <string>

namespace m3 {

// The advertising service's settings for this game, handed to each advert component when it is
// made. The identifier is the one the service's console issues for the game.
struct AdvertSettings {
  std::string GooglePlay_Id = "match3-android";
  bool TestMode = false;
};

// The placement of the rewarded video.
inline constexpr const char* kRewardedPlacement = "rewardedVideo";

}  // namespace m3
