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

  SceneModel() = default;
  explicit SceneModel(const Board& board);

  // Reads the board's pieces again (colours, bombs, marks, where each is headed), keeping the
  // storage and leaving holes and obstacles as they were: for the rules that read pieces only
  // (the look for lines, a refill's draw), which run many times a turn.
  void ReadPieces(const Board& board);
  // Reads the whole board again (holes, obstacles and pieces) into the kept storage: the same
  // value a new snapshot would hold, for the rules that run once or twice a turn.
  void Read(const Board& board);

 private:
  [[nodiscard]] bool SizedFor(const Board& board) const;
  void ReadTiles(const Board& board);
};

}  // namespace m3
