#include "app/scenes/RefitCameras.h"

#include "board/Board.h"
#include "screen/CameraScalar.h"

namespace m3 {

void RefitCameras(Runtime& runtime) {
  // Looked up: the window asks this of whatever scene is up when its size changes.
  for (CameraScalar* scalar : runtime.FindAll<CameraScalar>()) {
    if (const Board* board = scalar->board.get()) {
      scalar->RepositionCamera(static_cast<float>(board->width - 1),
                               static_cast<float>(board->height - 1));
    }
  }
}

}  // namespace m3
