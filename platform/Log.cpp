#include "platform/Log.h"

#include <algorithm>

namespace m3 {

void Log::Write(Level level, std::string text) {
  lines_.push_back({level, std::move(text)});
  if (echo_) echo_(lines_.back());
}

bool Log::Contains(const std::string& text) const { return Count(text) > 0; }

std::size_t Log::Count(const std::string& text) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace m3
