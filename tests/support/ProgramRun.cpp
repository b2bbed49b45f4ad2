/*
 * Captures what a shell command prints and how it exits. The game runner only prefixes the
 * binary's path, then takes the same popen route.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace m3::testing {

ProgramOutput RunMatch3(const std::string& arguments) {
  const char* binary = std::getenv("MATCH3_BINARY");
  if (binary == nullptr) return {};
  return RunShell(std::string(binary) + " " + arguments);
}

ProgramOutput RunShell(const std::string& command) {
  ProgramOutput result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.out += buffer.data();
  const int status = pclose(pipe);
  // A shell that did not exit normally gives -1, as do a failed popen and an unset MATCH3_BINARY.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace m3::testing
