#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class Board;

// Frames the level camera on the board when the scene starts: centred on the board (shifted up
// by `yOffset`) with an orthographic size that fits the whole board on the screen.
class CameraScalar : public Component {
 public:
  // --- authored
  float cameraOffset = 0.0f;  // the camera's depth coordinate
  float yOffset = 0.0f;       // world units above the board's centre
  float padding = 0.0f;       // world units around the board

  // --- wired where the level is built, and computed
  Ref<Board> board;
  float aspectRatio = 0.0f;  // screen width / screen height

  void Start() override;
  // For a board whose last column is `x` and last row is `y`.
  void RepositionCamera(float x, float y);
};

}  // namespace m3
