#include "platform/view/ClipLengths.h"

#include "platform/Widgets.h"

namespace m3 {

void RegisterClipLengths(const Assets& assets) {
  if (!assets.sound) return;
  for (const auto& name : assets.soundNames)
    AudioClips::Register(name, assets.sound(name).seconds());
}

}  // namespace m3
