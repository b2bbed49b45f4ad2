#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

class Board;

// Keeps the in-game goal row in the band between the top bar and the board. On squat screens a
// big board reaches up into that band; the row then shrinks to what is left instead of covering
// the board's top rows.
struct GoalRowFit : Component {
  float top = 360.0f;     // reference pixels from the canvas top where the row may begin
  float height = 180.0f;  // the row's height at full size
  float gap = 10.0f;      // kept clear above the board
  float smallest = 0.4f;  // below this the goals could not be read; the row stops shrinking
  // Wired where the level is built.
  Ref<Board> board;
  Ref<Camera> camera;

  void Update() override;

 private:
  UiRect* rect_ = nullptr;
};

}  // namespace m3
