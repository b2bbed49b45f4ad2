/*
 * Vets a configured address before the system opens it, and reports through the return value
 * whether it was passed on.
 */
#include "menus/WebLinks.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace m3 {
namespace {

bool IsWebAddress(const std::string& url) {
  const bool scheme = url.starts_with("https://") || url.starts_with("http://");
  // Refuses spaces and control characters; where char is signed, bytes from 0x80 up are negative
  // and fail too.
  const bool printable =
      std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c != '\x7f'; });
  return scheme && printable && url.find("://") + 3 < url.size();
}

}  // namespace

bool OpenConfiguredLink(Runtime& runtime, const std::string& what, const std::string& url) {
  if (url.empty()) {
    runtime.log().Warning("Link: no address is set for " + what + "; nothing opened");
    return false;
  }
  if (!IsWebAddress(url)) {
    runtime.log().Warning("Link: the address set for " + what + " is not a web address (\"" + url +
                          "\"); nothing opened");
    return false;
  }
  runtime.system().OpenLink(url);
  return true;
}

}  // namespace m3
