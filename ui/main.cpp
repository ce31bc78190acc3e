/*
 * Sets up the application and its identity, makes the main window, fits it to the screen and runs
 * events until it closes.
 */
#include "application_identity.h"
#include "screen_fit.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetApplicationIdentity();
    TForm1 window;
    Form1 = &window;
    FitToScreen(window);
    window.show();
    return application.exec();
}
