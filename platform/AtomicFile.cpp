/*
 * Replaces files so that a reader finds either the old or the new content, and handles what is
 * left when that goes wrong. WriteFileAtomically fills a temporary named after the process, syncs
 * it, renames it over the target and then syncs the directory. RemoveStaleTemporaries later
 * recognises leftovers by that same name pattern, so the two must change together. Successful
 * writes and KeepAside advance one shared atomic counter, which FilesChanged reports.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace m3 {
namespace {

// A single write may accept only part of the bytes, so the loop resumes at `done`; a call
// interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is an entry in the directory, so the directory needs its own sync to make it last.
// This is best effort: by then the new file is already in place.
void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::atomic<std::uint64_t> filesChanged{0};

}  // namespace

std::uint64_t FilesChanged() { return filesChanged.load(); }

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error) {
  const std::filesystem::path directory = target.parent_path();
  std::filesystem::path temp = target;
  // Staying in the target's directory keeps the rename within one file system, where it can
  // replace the target in one step.
  temp += ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Kept before close, which may overwrite errno.
  const int writeErrno = errno;
  ::close(fd);
  if (!written) {
    error = std::strerror(writeErrno);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  SyncDirectory(directory);
  ++filesChanged;
  return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  // Assigned only after a full read, so a failure leaves the caller's string unchanged.
  bytes = std::move(buffer).str();
  return true;
}

std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& target) {
  std::vector<std::filesystem::path> removed;
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  std::filesystem::directory_iterator entries(
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path(), ec);
  for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
    const std::string name = entries->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits, so the largest value, 999999999, fits both stol and a 32-bit pid_t.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 only asks whether the process exists; ESRCH: it does not.
    if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code gone;
    if (std::filesystem::remove(entries->path(), gone)) removed.push_back(entries->path());
  }
  return removed;
}

std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& why) {
  // Takes the first free number: with "-1" already there, the copy becomes "-2". The original
  // stays where it is.
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += "." + why + "-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) {
      std::filesystem::copy_file(file, candidate, ec);
      ++filesChanged;
      return candidate;
    }
  }
}

}  // namespace m3
