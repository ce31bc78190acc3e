#pragma once

#include <iosfwd>

// Loads the window's module, installed beside the program, and runs the window with the
// arguments; the command line runs without it, and so without Qt. Returns the exit code: 1, after
// a message on err, when the module cannot be loaded.
int RunWindowModule(int argc, char** argv, std::ostream& err);
