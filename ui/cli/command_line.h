#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// What the arguments ask of the program, read before any window or display is made.
struct CommandLine {
    enum class Action { Window, Help, Version, Colour, Minimum, Mistake };
    Action What = Action::Window;
    // The map to open in the window (may be empty) or to colour.
    std::string File;
    // For a mistake: what is wrong, in Russian.
    std::string Mistake;
    // For the fewest colours: how long the search may take, if it is limited.
    std::optional<double> Seconds;
};

// map-colouring [FILE] | --colour FILE | --minimum FILE [--time-limit SECONDS] | --help |
// --version; "--" ends the options. The window toolkit's own options (-style, -reverse,
// -platform and the like) are passed over, left for it.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Everything but the window: help and version on out, the batch colouring, and mistakes on err.
// Returns the exit code.
int RunWithoutWindow(const CommandLine& line, std::ostream& out, std::ostream& err);
