#include "platform/DataDirectory.h"

#include <cstdlib>

namespace m3 {

std::filesystem::path DataDirectory::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "match3";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "match3";
  }
  return std::filesystem::current_path() / "match3-data";
}

bool DataDirectory::Exists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::exists(File(name), ec);
}

bool DataDirectory::Create() const {
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  return std::filesystem::is_directory(path_, ec);
}

}  // namespace m3
