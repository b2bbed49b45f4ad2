#pragma once

namespace m3 {

// The board's state; pointer input is honoured only in `move`.
enum class GameState { wait = 0, move = 1, win = 2, lose = 3, pause = 4 };

const char* GameStateName(GameState state);

}  // namespace m3
