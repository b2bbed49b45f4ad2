#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace m3 {

// `match3 save ...` with its streams given, so tests can drive it (see docs/save-file.md).
int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace m3
