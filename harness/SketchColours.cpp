/*
 * Finds a tag's colour index by its text, naming it on first sight, and remembers it by id for
 * later lookups.
 */
#include "harness/SketchColours.h"

#include <algorithm>

namespace m3 {

int SketchColours::Name(const Tag& tag) {
  const std::string& text = tag.str();
  // Entries from `named_` on are leftover text, open to be overwritten.
  const auto end = colours_.begin() + static_cast<std::ptrdiff_t>(named_);
  auto found = std::find(colours_.begin(), end, text);
  int index = static_cast<int>(found - colours_.begin());
  if (found == end) {
    if (named_ < colours_.size()) {
      colours_[named_] = text;
    } else {
      colours_.push_back(text);
    }
    index = static_cast<int>(named_++);
  }
  if (tag.id() < byTag_.size()) byTag_[tag.id()] = index;
  return index;
}

}  // namespace m3
