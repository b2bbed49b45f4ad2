#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace m3 {

enum class TileKind { Breakable = 0, Blank = 1, Lock = 2, Concrete = 3, Slime = 4, Normal = 5 };

const char* TileKindName(TileKind kind);
std::optional<TileKind> TileKindFromName(std::string_view name);

// One special cell of a level.
struct TileType {
  int x = 0;
  int y = 0;
  TileKind tileKind = TileKind::Normal;
};

enum class GameType { Moves = 0, Time = 1 };

struct EndGameRequirements {
  GameType gameType = GameType::Moves;
  int counterValue = 0;
};

// One collection goal. `numberCollected` is live play state kept in the shared level record.
struct BlankGoal {
  int numberNeeded = 0;
  int numberCollected = 0;
  std::string goalSprite;  // picture name
  std::string matchValue;  // the tag that counts
};

struct Level {
  int width = 0;
  int height = 0;
  std::vector<TileType> boardLayout;
  std::vector<Template> dots;  // piece templates; each template's tag is its colour
  std::vector<int> scoreGoals;
  EndGameRequirements endGameRequirements;
  std::vector<BlankGoal> levelGoals;
};

// Every level in play order; an entry may be empty and then counts as a missing level.
struct World {
  std::vector<std::shared_ptr<Level>> levels;

  // The level at `index`, or nullptr when the index is negative, past the end or the entry is
  // empty. Every reader of the world picks its level through this one test.
  [[nodiscard]] Level* At(int index) const;
};

// The shape of the last match group examined by the clearing: 0 none, 1 five in a line (colour
// bomb), 2 corner of an L, T or cross (adjacent bomb), 3 four in a line (row or column bomb).
struct MatchType {
  int type = 0;
  std::string color;
};

}  // namespace m3
