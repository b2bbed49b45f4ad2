#pragma once

#include <string>

namespace m3 {

class Runtime;

// The maker's pages and the game's store page. These are settings: a build for another store or
// maker replaces them without touching code.
struct WebLinks {
  std::string facebook = "https://www.facebook.com/match3.puzzle.game";
  std::string instagram = "https://www.instagram.com/match3.puzzle.game";
  std::string twitter = "https://twitter.com/match3puzzlegame";
  std::string website = "https://match3.puzzle.game.example";
  std::string store = "https://play.google.com/store/apps/details?id=game.puzzle.match3&hl=en";
};

// Opens `url` when it is a configured web address; anything else (empty, another scheme) is
// refused with a warning naming `what`, so a bad setting never reaches the device.
bool OpenConfiguredLink(Runtime& runtime, const std::string& what, const std::string& url);

}  // namespace m3
