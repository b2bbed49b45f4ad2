#pragma once
// The level the bots' benches play: nine by nine, 30 moves, seven colours, a band of breakable
// tiles, two colour goals and the band.

namespace m3::bench {

constexpr const char* kNineByNine = R"({"levels": [{
  "width": 9, "height": 9,
  "dots": ["Red", "Blue", "Green", "Yellow", "Purple", "Orange", "Teal"],
  "boardLayout": [
    {"x": 0, "y": 4, "tileKind": "Breakable"}, {"x": 1, "y": 4, "tileKind": "Breakable"},
    {"x": 2, "y": 4, "tileKind": "Breakable"}, {"x": 3, "y": 4, "tileKind": "Breakable"},
    {"x": 4, "y": 4, "tileKind": "Breakable"}, {"x": 5, "y": 4, "tileKind": "Breakable"},
    {"x": 6, "y": 4, "tileKind": "Breakable"}, {"x": 7, "y": 4, "tileKind": "Breakable"},
    {"x": 8, "y": 4, "tileKind": "Breakable"}],
  "scoreGoals": [1000, 3000, 5000],
  "endGameRequirements": {"gameType": "Moves", "counterValue": 30},
  "levelGoals": [
    {"numberNeeded": 14, "matchValue": "Red", "goalSprite": "piece:Red"},
    {"numberNeeded": 14, "matchValue": "Blue", "goalSprite": "piece:Blue"},
    {"numberNeeded": 9, "matchValue": "Breakable", "goalSprite": "tile:Breakable"}]}]})";

}  // namespace m3::bench
