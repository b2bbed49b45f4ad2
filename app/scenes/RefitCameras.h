#pragma once

#include "platform/Runtime.h"

namespace m3 {

// A phone's screen keeps its size; a window or a browser page does not. The level camera is
// fitted again whenever it changes, as it was when the scene started.
void RefitCameras(Runtime& runtime);

}  // namespace m3
