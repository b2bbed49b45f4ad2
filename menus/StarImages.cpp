/*
 * Switches the first stars of a row on or off, skipping empty references and leaving later stars
 * as they were.
 */
#include "menus/StarImages.h"

#include <algorithm>

#include "platform/Object.h"

namespace m3 {

void SetFirstStars(const std::vector<ObjectRef>& stars, int count, bool shown) {
  const int n = std::clamp(count, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < n; ++i) {
    if (const ObjectRef& star = stars[static_cast<std::size_t>(i)]) star->SetActive(shown);
  }
}

}  // namespace m3
