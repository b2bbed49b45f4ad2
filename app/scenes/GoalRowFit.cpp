/*
 * Each update turns the board's top edge from world units into reference pixels, then scales the
 * goal row to the room left above it.
 */
#include "app/scenes/GoalRowFit.h"

#include <algorithm>

#include "board/Board.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace m3 {
namespace {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

}  // namespace

void GoalRowFit::Update() {
  // The rectangle on this object, found once (components stay once added).
  if (rect_ == nullptr) rect_ = object().Get<UiRect>();
  UiRect* rect = rect_;
  const Board* shown = board.get();
  const Camera* lens = camera.get();
  // Without these parts the row keeps its last layout; a zero size would divide by zero below.
  if (rect == nullptr || shown == nullptr || lens == nullptr || lens->orthographicSize <= 0.0f)
    return;
  const ScreenSize screen = runtime().screen();
  const auto w = static_cast<float>(std::max(1, screen.width));
  const auto h = static_cast<float>(std::max(1, screen.height));
  // The interface canvas and the camera both span the screen's height.
  const float canvasScale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  // The viewport's y counts up from the screen's bottom, viewTop down from its top.
  const float viewTop = (1.0f - lens->viewport.y - lens->viewport.height) * h;
  const float pixelsPerUnit = lens->viewport.height * h / (2.0f * lens->orthographicSize);
  const float boardTop = static_cast<float>(shown->height) - 0.5f;
  const float boardTopPixels =
      viewTop + (lens->object().position().y + lens->orthographicSize - boardTop) * pixelsPerUnit;
  const float room = boardTopPixels / canvasScale - top - gap;
  // With top 290, gap 10 and the board's top at 390, room is 90 and scale 0.5; the offset becomes
  // -335.
  const float scale = std::clamp(room / height, smallest, 1.0f);
  rect->scale = scale;
  rect->anchor = {0.5f, 1.0f};
  rect->offset = {0.0f, -(top + height * scale * 0.5f)};
}

}  // namespace m3
