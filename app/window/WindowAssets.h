#pragma once

#if MATCH3_HAS_WINDOW

#include "platform/view/Assets.h"

namespace m3 {

// The game's pictures, sounds and font, as the window backend asks for them.
Assets WindowAssets();

}  // namespace m3

#endif
