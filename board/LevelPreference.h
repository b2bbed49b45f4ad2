#pragma once

namespace m3 {

// The preference integer that names the level the board builds: a 0-based index, read by the
// board when it is created and only when present. The level select, the next-level button and
// the command line write it.
inline constexpr const char* kCurrentLevelKey = "Current Level";

}  // namespace m3
