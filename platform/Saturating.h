#pragma once

#include <cstdint>
#include <limits>

namespace m3 {

// Counts that only grow (scores, totals) stop at the largest int instead of wrapping to a
// negative number; negative amounts stop at the smallest.
inline int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

inline int SaturatingMultiply(int a, int b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

}  // namespace m3
