#pragma once

namespace m3 {

class Board;
struct Level;

// The level record the board plays, when its world holds one at the board's index; otherwise
// nullptr, and each reader keeps its own authored values.
[[nodiscard]] Level* CurrentLevelEntry(const Board& board);

}  // namespace m3
