/*
 * Hands the process arguments to the command dispatcher and exits with its status.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return m3::RunCommandLine(argc, argv); }
