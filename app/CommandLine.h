#pragma once
// The program's command line. It is read before the application is made, so
// that --help, --version and --autostart need no display and open no window.
#include <optional>

// Reads the command line and does what it asks. Returns the exit status when
// the program is to end here (0 after --help, --version or --autostart, 1 when
// the autostart entry could not be changed, 2 for a wrong command line), or
// nothing when the clock is to start.
std::optional<int> RunCommandLine(int argc, char** argv);
