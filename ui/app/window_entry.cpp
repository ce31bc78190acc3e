#include "window_entry.h"

#include "application_identity.h"
#include "application_language.h"
#include "screen_fit.h"

#include "ui/cli/command_line.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <iostream>

extern "C" [[gnu::visibility("default")]] int RunWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    const CommandLine line = ParseCommandLine(argc, argv, ToolkitOptions::Taken);
    if (line.What != CommandLine::Action::Window) {
        return RunWithoutWindow(line, std::cout, std::cerr);
    }
    SetApplicationIdentity();
    SpeakRussian();
    TForm1 window;
    Form1 = &window;
    FitToScreen(window);
    window.show();
    if (!line.File.empty()) {
        window.OpenMap(line.File);
    }
    return application.exec();
}
