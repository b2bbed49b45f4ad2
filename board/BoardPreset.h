#pragma once

#include <optional>
#include <string>

#include "board/Grid.h"

namespace m3 {

enum class BombKind { None, Row, Column, Adjacent, Color };

// An obstacle written into a preset cell; without hit points the tile keeps its template's.
struct PresetObstacle {
  bool present = false;
  std::optional<int> hitPoints;
};

// One cell of a board given cell by cell instead of dealt.
struct PresetCell {
  bool blank = false;
  std::optional<std::string> piece;  // the colour tag, or "Color Bomb"
  BombKind bomb = BombKind::None;
  PresetObstacle breakable, lock, concrete, slime;
};

// A whole board given cell by cell: it replaces the level's layout and setup's dealing.
struct BoardPreset {
  Grid<PresetCell> cells;
  // Pieces start on their cells instead of `offSet` rows above them.
  bool piecesOnCells = false;
};

}  // namespace m3
