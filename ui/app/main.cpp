#include "application_identity.h"
#include "application_language.h"
#include "screen_fit.h"

#include "ui/cli/command_line.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.What != CommandLine::Action::Window) {
        return RunWithoutWindow(line, std::cout, std::cerr);
    }
    QApplication application(argc, argv);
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
