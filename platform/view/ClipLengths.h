#pragma once

#include "platform/view/Assets.h"

namespace m3 {

// Registers every clip's length with AudioClips, so the game knows them with or without sound.
void RegisterClipLengths(const Assets& assets);

}  // namespace m3
