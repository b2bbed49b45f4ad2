// libFuzzer target for the scenario file reader: any bytes are read as a scenario or refused
// with a ScenarioError naming the field, never an other exception, a signal or undefined
// behaviour. Worlds named in the input are looked up beside the corpus (scripts/fuzz runs it
// with no input on standard input, so even "/dev/stdin" ends at once).
#include <cstdint>
#include <string>

#include "harness/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    m3::ParseScenario(std::string(reinterpret_cast<const char*>(data), size), ".");
  } catch (const m3::ScenarioError&) {
  }
  return 0;
}
