#include "screen/RandomBackground.h"

#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

void RandomBackground::Awake() {
  Render = object().GetRef<Sprite>();
  // A background object authored without a sprite or without pictures would otherwise index an
  // empty list; it keeps whatever it shows and says why.
  if (!Render) {
    runtime().log().Warning("RandomBackground on '" + object().name() +
                            "' has no sprite to show a background on");
    return;
  }
  if (Backgrounds.empty()) {
    runtime().log().Warning("RandomBackground on '" + object().name() +
                            "' has no background pictures to choose from");
    return;
  }
  const int count = static_cast<int>(Backgrounds.size());
  const int i = runtime().random().Range(0, count, "RandomBackground.Awake");
  Render->picture = Backgrounds[static_cast<std::size_t>(i)];
}

}  // namespace m3
