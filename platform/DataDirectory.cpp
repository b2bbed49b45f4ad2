/*
 * Picks the default data directory from the environment with fallbacks, and checks or creates the
 * chosen one. Failures come back as return values through error codes.
 */
#include "platform/DataDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace m3 {

std::filesystem::path DataDirectory::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "match3";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "match3";
  }
  std::error_code ec;
  // The working directory may have been deleted under the game.
  std::filesystem::path here = std::filesystem::current_path(ec);
  if (!ec && !here.empty()) return here / "match3-data";
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec || temp.empty()) temp = "/tmp";
  // The user id keeps users apart in a temporary directory they share.
  return temp / ("match3-data-" + std::to_string(::getuid()));
}

bool DataDirectory::Exists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::exists(File(name), ec);
}

std::string DataDirectory::Usable() const {
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(path_, ec)) return "Not a directory";
  // Adding files to a directory takes both write and enter permission.
  if (::access(path_.c_str(), R_OK | W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

bool DataDirectory::Create() const {
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  // Asks for the end state, because create_directories also returns false when the directory
  // already existed.
  return std::filesystem::is_directory(path_, ec);
}

}  // namespace m3
