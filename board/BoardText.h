#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardPreset.h"

namespace m3 {

class Board;

// The text form of a board, one token per cell, rows top first (docs/scenario-format.md):
//   R        a piece of colour tag R        R-  R|  R+   row, column, adjacent bomb
//   *        a colour bomb                  .   an empty cell      #   a hole
//   C  C2    concrete (hit points)          S  S3   slime
//   L:R  K2:G-  L:K2:R   lock and breakable over what lies under them;  C:#  concrete over a hole
// `colours` lists the accepted colour tags; without it any word of letters is a colour.
struct BoardTextResult {
  std::optional<BoardPreset> preset;
  std::string error;  // the first token that does not parse, with its row and column
};
BoardTextResult ParseBoardText(const std::vector<std::string>& rows,
                               const std::optional<std::set<std::string>>& colours = {});

// The board as it stands, in the same tokens (hit points shown when not 1).
std::vector<std::string> BoardRows(const Board& board);
std::string CellToken(const Board& board, int column, int row);
// "(x, y)", as the log and the soak write a cell or a direction.
std::string Pair(int x, int y);

}  // namespace m3
