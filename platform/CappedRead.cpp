/*
 * Reads a file in pieces of up to 64 KB while holding it to a limit, and turns each failure into
 * an outcome with a reason in words. The descriptor is closed on every path once it has been
 * opened.
 */
#include "platform/CappedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace m3 {

namespace {

CappedRead Refused(CappedRead::Outcome outcome, std::string why) {
  CappedRead result;
  result.outcome = outcome;
  result.error = std::move(why);
  return result;
}

}  // namespace

// Uses a larger unit only when it divides evenly: 1572864 gives "1536 KB", and 1536 stays "1536
// bytes".
std::string SizeText(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

CappedRead ReadFileCapped(const std::filesystem::path& file, std::uintmax_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int why = errno;
    return Refused(why == ENOENT ? CappedRead::Outcome::absent : CappedRead::Outcome::refused,
                   std::strerror(why));
  }
  struct stat info {};
  // Opening a directory for reading succeeds, so it has to be caught here.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return Refused(CappedRead::Outcome::refused, "it is a directory");
  }
  // Opened without waiting (a pipe with no writer would block the game); read as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  CappedRead result;
  result.outcome = CappedRead::Outcome::read;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int why = errno;
      ::close(fd);
      return Refused(CappedRead::Outcome::refused, std::strerror(why));
    }
    if (n == 0) break;
    // Tested before appending, so `bytes` never outgrows the limit; a file of exactly `limit`
    // bytes is accepted.
    if (result.bytes.size() + static_cast<std::size_t>(n) > limit) {
      ::close(fd);
      return Refused(CappedRead::Outcome::tooLarge, "larger than " + SizeText(limit));
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

}  // namespace m3
