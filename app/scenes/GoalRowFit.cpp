#include "app/scenes/GoalRowFit.h"

#include <algorithm>

#include "board/Board.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace m3 {
namespace {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

// The object the search would find, kept while it still answers it, and its component (an
// object's components stay once added, so one found is found for good).
template <class T, class Still, class Search>
T* Kept(GoalRowFit::Found<T>& kept, const Still& still, const Search& search) {
  Object* o = kept.object.get();
  if (o == nullptr || o->destroyPending() || !still(*o)) {
    o = search();
    kept = {o != nullptr ? o->ref() : ObjectRef(), nullptr};
  }
  if (o != nullptr && kept.component == nullptr) kept.component = o->Get<T>();
  return kept.component;
}

}  // namespace

void GoalRowFit::Update() {
  if (rect_ == nullptr) rect_ = object().Get<UiRect>();
  UiRect* rect = rect_;
  static const Tag kBoard("Board");
  const Board* board = Kept(
      board_, [](const Object& o) { return o.CompareTag(kBoard); },
      [this] { return runtime().FindWithTag(kBoard); });
  const Camera* camera = Kept(
      camera_, [](const Object& o) { return o.name() == "Main Camera"; },
      [this] { return runtime().FindByName("Main Camera"); });
  const Object* cameraObject = camera_.object.get();
  if (rect == nullptr || board == nullptr || camera == nullptr || camera->orthographicSize <= 0.0f)
    return;
  const ScreenSize screen = runtime().screen();
  const auto w = static_cast<float>(std::max(1, screen.width));
  const auto h = static_cast<float>(std::max(1, screen.height));
  // The interface canvas and the camera both span the screen's height.
  const float canvasScale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  const float viewTop = (1.0f - camera->viewport.y - camera->viewport.height) * h;
  const float pixelsPerUnit = camera->viewport.height * h / (2.0f * camera->orthographicSize);
  const float boardTop = static_cast<float>(board->height) - 0.5f;
  const float boardTopPixels =
      viewTop + (cameraObject->position().y + camera->orthographicSize - boardTop) * pixelsPerUnit;
  const float room = boardTopPixels / canvasScale - top - gap;
  const float scale = std::clamp(room / height, smallest, 1.0f);
  rect->scale = scale;
  rect->anchor = {0.5f, 1.0f};
  rect->offset = {0.0f, -(top + height * scale * 0.5f)};
}

}  // namespace m3
