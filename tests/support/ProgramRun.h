#pragma once

#include <string>

namespace m3::testing {

struct ProgramOutput {
  int status = -1;
  std::string out;  // standard output (add "2>&1" to the arguments for standard error too)
};

// Runs the built game (ctest sets MATCH3_BINARY) with `arguments` as shell words.
ProgramOutput RunMatch3(const std::string& arguments);

// Runs a shell command line (which may name the game as "$MATCH3_BINARY").
ProgramOutput RunShell(const std::string& command);

}  // namespace m3::testing
