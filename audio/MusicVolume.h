#pragma once

namespace m3 {

// The saved music volume as the game can use it: 0 to 1, and 0.5 (a new record's value) for a
// value that is not a number, as a damaged or hand-edited save may hold.
[[nodiscard]] float UsableMusicVolume(float saved);

}  // namespace m3
