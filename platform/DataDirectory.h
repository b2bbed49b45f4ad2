#pragma once

#include <filesystem>
#include <string>

namespace m3 {

// The per-user data directory: $XDG_DATA_HOME/match3, else ~/.local/share/match3; the command
// line's --data-dir replaces it. Created on first use.
class DataDirectory {
 public:
  explicit DataDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  static std::filesystem::path DefaultPath();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return path_ / name; }
  [[nodiscard]] bool Exists(const std::string& name) const;
  // Makes sure the directory exists; false when it cannot be created.
  bool Create() const;

 private:
  std::filesystem::path path_;
};

}  // namespace m3
