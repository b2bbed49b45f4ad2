#pragma once

#include <filesystem>
#include <string>

namespace m3 {

// The per-user data directory: $XDG_DATA_HOME/match3, else ~/.local/share/match3, else
// match3-data in the working directory, else (no home and no working directory either)
// match3-data-<user id> in the temporary directory; the command line's --data-dir replaces it.
// Created on first use.
class DataDirectory {
 public:
  explicit DataDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  static std::filesystem::path DefaultPath();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return path_ / name; }
  [[nodiscard]] bool Exists(const std::string& name) const;
  // Makes sure the directory exists; false when it cannot be created.
  bool Create() const;
  // Creates the directory if needed; empty when it can be read, entered and written, otherwise
  // why not ("Permission denied", "Not a directory").
  [[nodiscard]] std::string Usable() const;

 private:
  std::filesystem::path path_;
};

}  // namespace m3
