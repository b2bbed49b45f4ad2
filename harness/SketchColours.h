#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Tag.h"

namespace m3 {

// A sketch's colours as they are met, each tag once, written over the ones the list held so that
// their room is kept; the list ends with the last colour met once this is gone.
class SketchColours {
 public:
  explicit SketchColours(std::vector<std::string>& colours) : colours_(colours) { byTag_.fill(-1); }
  ~SketchColours() { colours_.resize(named_); }
  SketchColours(const SketchColours&) = delete;
  SketchColours& operator=(const SketchColours&) = delete;

  // The index of `tag` among the colours, named there when first met.
  int IndexOf(const Tag& tag) {
    const std::uint32_t id = tag.id();
    if (id < byTag_.size() && byTag_[id] >= 0) return byTag_[id];
    return Name(tag);
  }

 private:
  int Name(const Tag& tag);

  std::vector<std::string>& colours_;
  std::size_t named_ = 0;
  std::array<int, 256> byTag_{};  // each tag's index, by tag id, once met
};

}  // namespace m3
