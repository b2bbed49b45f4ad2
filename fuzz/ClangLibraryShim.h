// Forced into every file of the fuzz builds (clang -include). Clang 14 with GCC 12's standard
// library has no std::source_location (the library needs a builtin this clang lacks), and the
// random source names the place of each draw with it. The fuzzed readers never draw, so an empty
// stand-in lets the sources compile unchanged.
#pragma once
#include <version>
#if defined(__clang__) && !__has_builtin(__builtin_source_location)
namespace std {
struct source_location {
  static constexpr source_location current() noexcept { return {}; }
  [[nodiscard]] constexpr unsigned line() const noexcept { return 0; }
  [[nodiscard]] constexpr unsigned column() const noexcept { return 0; }
  [[nodiscard]] constexpr const char* file_name() const noexcept { return ""; }
  [[nodiscard]] constexpr const char* function_name() const noexcept { return ""; }
};
}  // namespace std
#endif
