#include "app/scenes/RefitCameras.h"

#include "board/Board.h"
#include "screen/CameraScalar.h"

namespace m3 {

void RefitCameras(Runtime& runtime) {
  for (CameraScalar* scalar : runtime.FindAll<CameraScalar>()) {
    if (const Board* board = scalar->board.get()) {
      scalar->RepositionCamera(static_cast<float>(board->width - 1),
                               static_cast<float>(board->height - 1));
    }
  }
}

}  // namespace m3
