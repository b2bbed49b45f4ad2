#pragma once

#include <map>
#include <string>

#include "board/Level.h"
#include "board/WorldLoader.h"
#include "platform/Object.h"

namespace m3 {

// The authored values of the level scene: what its designer set on the board, the pieces and
// the obstacle templates. The defaults are the shipped scene's.
struct LevelAuthoring {
  int level = 0;  // played when "Current Level" is absent
  float refillDelay = 0.2f;
  int offSet = 5;
  int basePieceValue = 20;
  float hintDelay = 5.0f;
  int checkPossibleMoves = 10;
  float swipeResist = 1.0f;
  std::map<TileKind, int> hitPoints = {
      {TileKind::Breakable, 1}, {TileKind::Lock, 1}, {TileKind::Concrete, 1}, {TileKind::Slime, 1}};
  // The tag of each obstacle template: the goal an obstacle counts for.
  std::map<TileKind, std::string> tags = {{TileKind::Breakable, "Breakable"},
                                          {TileKind::Lock, "Lock"},
                                          {TileKind::Concrete, "Concrete"},
                                          {TileKind::Slime, "Slime"}};
  // The board's own size, colours and thresholds, used when the chosen level does not exist.
  int width = 7;
  int height = 7;
  std::vector<std::string> colours = {"Red", "Blue", "Green", "Yellow", "Purple"};
  std::vector<int> scoreGoals = {1000, 2000, 3000};
};

// A piece of this colour: sprite, clickable `Dot` and the four bomb markers.
Template PieceTemplate(const std::string& colour, float swipeResist);
// Makes the pieces a world file names by colour.
PieceMaker PieceMakerFor(const LevelAuthoring& authored);

Template BackgroundTileTemplate();
Template ObstacleTemplate(TileKind kind, const LevelAuthoring& authored);
Template DestroyEffectTemplate();
Template HintTemplate();

}  // namespace m3
