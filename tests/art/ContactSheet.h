#pragma once

#include <string>
#include <vector>

#include "media/art/Art.h"

namespace m3::testing {

// Lays pictures side by side over a chequered ground and writes them as a binary PPM, for a
// person to look at the art; nothing in the game reads it.
void WriteContactSheet(const std::vector<std::string>& names, const std::string& path,
                       int columns = 6);

}  // namespace m3::testing
