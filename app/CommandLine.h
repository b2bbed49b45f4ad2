#pragma once

#include <string>
#include <vector>

namespace m3 {

// `match3 [scenario FILE | save ... | sim ... | soak ... | options]`: see docs/command-line.md.
int RunCommandLine(int argc, char** argv);

// Each subcommand is given the arguments after its name.
int RunScenarioCommand(const std::vector<std::string>& args);
int RunSaveCommand(const std::vector<std::string>& args);
int RunSimCommand(const std::vector<std::string>& args);
// The long random-play soak with counts, run by hand.
int RunSoakCommand(const std::vector<std::string>& args);
// No subcommand: the window (or --screenshot offscreen).
int RunGameCommand(const std::vector<std::string>& args);

}  // namespace m3
