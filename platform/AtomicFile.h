#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// Writes `bytes` to a temporary file beside `target`, flushes it to the disk and renames it over
// `target`, so a crash at any moment leaves either the old file or the new one. On failure the old
// file is untouched and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error);

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

// Removes the temporary files that WriteFileAtomically left beside `target` ("<target>.tmp-<pid>")
// when the process that wrote them died before renaming; those of a live process are left alone.
// Returns the names removed.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& target);

// A free name beside `file` that says it could not be read: "player.fun.unreadable-1" and so on.
std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& why);

// How many files these functions have written or set aside so far: a backend that must copy
// the files somewhere to keep them (a browser's storage) does so when this changes.
std::uint64_t FilesChanged();

}  // namespace m3
