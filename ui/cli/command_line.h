#pragma once

#include "ui/texts/usage_mistakes.h"

#include <iosfwd>
#include <optional>
#include <string>

// What the arguments ask of the program, read before any window or display is made.
struct CommandLine {
    enum class Action { Window, Help, Version, Colour, Minimum, Mistake };
    Action What = Action::Window;
    // The map to open in the window (may be empty) or to colour.
    std::string File;
    // For a mistake: which, and the argument it is about.
    UsageMistake Mistake = UsageMistake::None;
    std::string Argument;
    // For the fewest colours: how long the search may take, if it is limited.
    std::optional<double> Seconds;
};

// Whether the window toolkit has taken its own options (-style, -reverse, -platform...) out of
// the arguments yet. Before, options the program does not know may be the toolkit's: unless the
// arguments ask for no window, they ask for the window, to be read again once the toolkit has
// taken its own; after, they are mistakes.
enum class ToolkitOptions { Left, Taken };

// map-colouring [FILE] | --colour FILE | --minimum FILE [--time-limit SECONDS] | --help |
// --version, the file anywhere among the options; "--" ends the options.
CommandLine ParseCommandLine(int argc, const char* const* argv, ToolkitOptions toolkit);

// Everything but the window: help and version on out, the batch colouring, and mistakes on err.
// Returns the exit code.
int RunWithoutWindow(const CommandLine& line, std::ostream& out, std::ostream& err);
