/*
 * Takes each named sound's length from soundSeconds when that is set, and otherwise makes the
 * sound to measure it.
 */
#include "platform/view/ClipLengths.h"

#include "platform/Widgets.h"

namespace m3 {

void RegisterClipLengths(const Assets& assets) {
  for (const auto& name : assets.soundNames) {
    if (assets.soundSeconds) {
      AudioClips::Register(name, assets.soundSeconds(name));
    } else if (assets.sound) {
      AudioClips::Register(name, assets.sound(name).seconds());
    }
  }
}

}  // namespace m3
