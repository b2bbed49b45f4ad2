#pragma once

#include <vector>

#include "platform/Ref.h"

namespace m3 {

// A row of star images, each shown or hidden as a whole object. Counts outside 0 to the number of
// images are clamped, so a record claiming more stars than a level has shows them all.
void SetFirstStars(const std::vector<ObjectRef>& stars, int count, bool shown);

}  // namespace m3
