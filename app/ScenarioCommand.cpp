#include <iostream>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/scenario/ScenarioRun.h"

namespace m3 {

int RunScenarioCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "usage: match3 scenario FILE.json\n";
    return 2;
  }
  try {
    const Scenario scenario = ReadScenarioFile(args.front());
    ScenarioRun run(scenario);
    run.Play([](const nlohmann::ordered_json& snapshot) { std::cout << snapshot.dump() << '\n'; });
  } catch (const ScenarioError& error) {
    std::cout.flush();
    std::cerr << "match3 scenario: " << error.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace m3
