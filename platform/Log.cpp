#include "platform/Log.h"

#include <algorithm>

namespace m3 {

void Log::Write(Level level, std::string text) {
  lines_.push_back({level, std::move(text)});
  if (echo_) echo_(lines_.back());
  // Dropping the older half at once keeps the cost per line constant.
  if (limit_ > 0 && lines_.size() > limit_) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() / 2));
  }
}

bool Log::Contains(const std::string& text) const { return Count(text) > 0; }

std::size_t Log::Count(const std::string& text) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace m3
