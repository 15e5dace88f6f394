#pragma once

#include "app/command_line.h"

namespace app {

// Each returns the process's exit status (0 done, 1 failed) and prints what a user
// needs to know on standard output or standard error.

// The program itself in the folder (the current directory, or the per-user folder):
// when an instance already runs there, asks it to open its window and returns 0.
int runProgram(int &argc, char **argv, const CommandLine &line);

// --next, --show, --quit for the running instance.
int runInstanceCommand(int &argc, char **argv, const CommandLine &line);

// --version
int runVersion(int &argc, char **argv);

// --autostart on|off
int runAutostart(int &argc, char **argv, const CommandLine &line);

} // namespace app
