#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace m3 {

// The largest files the game reads. Anything larger is refused unread, so a file that never ends
// (a device, a runaway generator) cannot exhaust memory.
inline constexpr std::uintmax_t kWorldFileLimit = 16u << 20;  // a world file or a scenario
inline constexpr std::uintmax_t kSaveFileLimit = 1u << 20;    // the save file
inline constexpr std::uintmax_t kSmallFileLimit = 1u << 20;   // preferences and the like

struct CappedRead {
  enum class Outcome { read, absent, tooLarge, refused };
  Outcome outcome = Outcome::absent;
  std::string bytes;
  std::string error;  // why the file was refused, in words ("Not a directory", "larger than 1 MB")
  [[nodiscard]] bool ok() const { return outcome == Outcome::read; }
};

// Reads at most `limit` bytes of `file`. Never throws: a path the system refuses (through a
// regular file, a name too long, no permission, a directory) comes back as `refused` with the
// system's reason; a missing file as `absent`.
CappedRead ReadFileCapped(const std::filesystem::path& file, std::uintmax_t limit);

// "16 MB", "1 MB", "512 KB": a limit as the messages and the documentation state it.
std::string SizeText(std::uintmax_t bytes);

}  // namespace m3
