/*
 * Picks a subcommand by the first argument, passes it the arguments that follow and returns its
 * status. Anything else, including no arguments, goes whole to the game command.
 */
#include "app/CommandLine.h"

namespace m3 {

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "scenario") {
    return RunScenarioCommand({args.begin() + 1, args.end()});
  }
  if (!args.empty() && args.front() == "soak") {
    return RunSoakCommand({args.begin() + 1, args.end()});
  }
  if (!args.empty() && args.front() == "save") {
    return RunSaveCommand({args.begin() + 1, args.end()});
  }
  if (!args.empty() && args.front() == "sim") {
    return RunSimCommand({args.begin() + 1, args.end()});
  }
  return RunGameCommand(args);
}

}  // namespace m3
