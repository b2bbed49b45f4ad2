#include <iostream>

#include "app/CommandLine.h"

namespace m3 {

int RunScenarioCommand(const std::vector<std::string>& /*args*/) {
  std::cerr << "match3: not built yet\n";
  return 2;
}

}  // namespace m3
