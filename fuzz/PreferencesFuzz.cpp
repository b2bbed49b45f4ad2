// libFuzzer target for the preferences reader: any bytes are read as integer preferences or
// called damaged, never an exception, a signal or undefined behaviour.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const m3::PreferencesText read = m3::ParsePreferences(text);
  if (read.damaged && (!read.values.empty() || !read.ignored.empty())) std::abort();
  return 0;
}
