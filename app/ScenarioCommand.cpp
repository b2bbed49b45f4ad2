/*
 * Plays a scenario file and prints each snapshot as one JSON line on stdout. Arguments are parsed
 * first, then the scenario is read, cut short if a label was given, and played; a screenshot is
 * drawn from the state the run ended in. Bad arguments, a ScenarioError or a failed screenshot
 * give status 2.
 */
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/CommandLine.h"
#include "harness/ScenarioRun.h"
#include "harness/ScenarioScreenshot.h"

namespace m3 {
namespace {

constexpr const char* kUsage =
    "usage: match3 scenario FILE.json [--screenshot FILE.png [--at LABEL]]";

struct ScenarioArgs {
  std::string file;
  std::string screenshot;         // set: draw the scene reached into this PNG
  std::optional<std::string> at;  // stop after the snapshot of this label
};

// Options come in name and value pairs, hence the step of 2; a name without a value fails.
bool ParseArgs(const std::vector<std::string>& args, ScenarioArgs& out) {
  if (args.empty()) return false;
  out.file = args.front();
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return false;
    if (args[i] == "--screenshot") {
      out.screenshot = args[i + 1];
    } else if (args[i] == "--at") {
      out.at = args[i + 1];
    } else {
      return false;
    }
  }
  // --at is accepted only together with --screenshot.
  return !out.at || !out.screenshot.empty();
}

}  // namespace

int RunScenarioCommand(const std::vector<std::string>& args) {
  ScenarioArgs parsed;
  if (!ParseArgs(args, parsed)) {
    std::cerr << kUsage << '\n';
    return 2;
  }
  try {
    Scenario scenario = ReadScenarioFile(parsed.file);
    if (parsed.at) StopAfterSnapshot(scenario, *parsed.at);
    ScenarioRun run(scenario);
    run.Play([](const nlohmann::ordered_json& snapshot) { std::cout << snapshot.dump() << '\n'; });
    std::string error;
    if (!parsed.screenshot.empty() &&
        !WriteScenarioScreenshot(run.session().runtime(), parsed.screenshot, error)) {
      // Snapshots already printed are flushed first, so they come out before the error.
      std::cout.flush();
      std::cerr << "match3 scenario: cannot write " << parsed.screenshot << ": " << error << '\n';
      return 2;
    }
  } catch (const ScenarioError& error) {
    std::cout.flush();
    std::cerr << "match3 scenario: " << error.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace m3
