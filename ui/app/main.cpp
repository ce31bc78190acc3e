// The program's entry: the command line, and the window only when the arguments ask for one.
#include "window_module.h"

#include "ui/cli/command_line.h"

#include <iostream>

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv, ToolkitOptions::Left);
    if (line.What == CommandLine::Action::Window) {
        return RunWindowModule(argc, argv, std::cerr);
    }
    return RunWithoutWindow(line, std::cout, std::cerr);
}
