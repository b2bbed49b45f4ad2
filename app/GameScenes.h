#pragma once

#include <string>

#include "platform/Runtime.h"

namespace m3 {

// Registers the scenes a player sees and names the one to start with.
std::string RegisterGameScenes(Runtime& runtime);

}  // namespace m3
