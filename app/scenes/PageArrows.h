#pragma once

#include <cstdint>

#include "menus/LevelSelectManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

// Fades the level select's arrow that leads nowhere on the first and the last page, so the player
// sees paging has stopped. The arrow still takes the tap, which changes nothing.
struct PageArrows : Component {
  static constexpr std::uint8_t kFadedAlpha = 90;

  Ref<LevelSelectManager> select;
  ObjectRef left;
  ObjectRef right;

  void Update() override {
    const LevelSelectManager* s = select.get();
    if (s == nullptr) return;
    const int last = static_cast<int>(s->panels.size()) - 1;
    Show(left.get(), s->page > 0);
    Show(right.get(), s->page < last);
  }

 private:
  static void Show(Object* arrow, bool leads) {
    if (arrow == nullptr) return;
    const std::uint8_t alpha = leads ? 255 : kFadedAlpha;
    if (auto* image = arrow->Get<Image>()) image->color.a = alpha;
    if (auto* label = arrow->Get<Label>()) label->color.a = alpha;
  }
};

}  // namespace m3
