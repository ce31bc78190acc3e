#include "command_line_check.h"

#include "ui/cli/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "command line: %s\n", what);
        std::abort();
    }
}

bool Printable(const std::string& message) {
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

void CheckLine(const CommandLine& line) {
    using Action = CommandLine::Action;
    Require((line.What == Action::Mistake) == (line.Mistake != UsageMistake::None),
            "a mistake without its kind, or a kind without the mistake");
    if (line.What == Action::Mistake) {
        const std::string message = UsageMistakeMessage(line.Mistake, line.Argument);
        Require(Printable(message), "a control character told to the terminal");
    }
    Require(!line.Seconds || (line.What == Action::Minimum && *line.Seconds > 0),
            "a time limit for anything but the fewest colours, or of no time");
}

} // namespace

void CheckCommandLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"map-colouring", ""};
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const int argc = static_cast<int>(argv.size());
    const CommandLine left = ParseCommandLine(argc, argv.data(), ToolkitOptions::Left);
    const CommandLine taken = ParseCommandLine(argc, argv.data(), ToolkitOptions::Taken);
    CheckLine(left);
    CheckLine(taken);
    const bool leftToToolkit =
        left.What == CommandLine::Action::Window && taken.Mistake == UsageMistake::UnknownOption;
    Require(leftToToolkit || (left.What == taken.What && left.File == taken.File &&
                              left.Mistake == taken.Mistake && left.Seconds == taken.Seconds),
            "read otherwise once the toolkit has had nothing to take");
}
