#pragma once

#include "platform/Runtime.h"

namespace m3 {

// Until the title screen exists, "Splash" is a plain screen that says so and offers the level
// scene again. It is registered only when no menu scene has been registered yet, so the real one
// always wins, whichever is registered first.
void RegisterPlaceholderMenuScene(Runtime& runtime);

}  // namespace m3
