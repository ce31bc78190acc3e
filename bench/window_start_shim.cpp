// Preloaded into the program, it ends the window's event loop once the events start-up left to it
// are done (the first paint among them), so that a whole start-up of the window, from the
// process's start to its end, can be timed side by side with another (bench/README.md).
#include <QApplication>

int QApplication::exec() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return 0;
}
