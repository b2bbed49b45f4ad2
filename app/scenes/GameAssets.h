#pragma once

#include "platform/view/Assets.h"

namespace m3 {

// The game's pictures and sounds as a screen backend asks for them (no font: each backend brings
// its own way to set text).
Assets GameAssets();

}  // namespace m3
