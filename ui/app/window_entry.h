#pragma once

// The window's entry, in a module of its own that the program loads only when a window is asked
// for: Qt's window libraries come with it. Qt takes its own options out of the arguments first;
// what is left is read again. Returns the exit code.
extern "C" int RunWindow(int argc, char** argv);
using WindowEntry = decltype(&RunWindow);
