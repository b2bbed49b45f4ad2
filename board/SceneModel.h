#pragma once

#include <vector>

#include "board/BoardModel.h"

namespace m3 {

class Board;
class Dot;

// The scene board as a plain value, and its pieces by cell, so a rule's answer can be shown on
// the pieces it names.
// A piece's bombs as BoardModel's flags.
std::uint8_t BombFlags(const Dot& piece);

struct SceneModel {
  BoardModel model;
  std::vector<Dot*> pieces;  // by cell, nullptr for none

  explicit SceneModel(const Board& board);
};

}  // namespace m3
