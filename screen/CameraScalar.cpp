#include "screen/CameraScalar.h"

#include "board/Board.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace m3 {

void CameraScalar::Start() {
  const Board* b = board.get();
  if (b == nullptr) return;
  RepositionCamera(static_cast<float>(b->width - 1), static_cast<float>(b->height - 1));
}

void CameraScalar::RepositionCamera(float x, float y) {
  const Board* b = board.get();
  if (b == nullptr) return;
  object().SetPosition({x * 0.5f, y * 0.5f + yOffset});
  auto* camera = object().Get<Camera>();
  if (camera == nullptr) return;
  camera->depth = cameraOffset;
  const ScreenSize screen = runtime().screen();
  // Before a screen has a size there is nothing to divide by; a wide board then keeps its size.
  aspectRatio = screen.height > 0
                    ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                    : 0.0f;
  // The halves are whole numbers on purpose: a 9-row board counts as 4 rows each side.
  if (b->width < b->height) {
    // NOLINTNEXTLINE(bugprone-integer-division): half the rows, rounded down, as said above
    camera->orthographicSize = padding + static_cast<float>(b->height / 2) + 2.0f * yOffset;
  } else if (aspectRatio > 0.0f) {
    // NOLINTNEXTLINE(bugprone-integer-division): half the columns, rounded down
    camera->orthographicSize = (padding + static_cast<float>(b->width / 2)) / aspectRatio;
  }
}

}  // namespace m3
