#pragma once

#include <string>

// The mistakes the command line can find in its arguments, and how the user is told of them.
enum class UsageMistake {
    None,
    UnknownOption,
    NoFile,
    BothActions,
    TwoFiles,
    LimitWithoutMinimum,
    NoSeconds,
    BadSeconds
};

// The sentence for a mistake; `argument` is what it is about (an option, or the time limit's
// value), shown escaped as file names are, so that no terminal control reaches the terminal.
std::string UsageMistakeText(UsageMistake mistake, const std::string& argument);

// All the command line says of a mistake on standard error, help's pointer included.
std::string UsageMistakeMessage(UsageMistake mistake, const std::string& argument);
