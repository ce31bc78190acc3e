#include "ui/window/run_progress.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <random>

// The window as the program opens it, and with real input a run on a map whose colourings take
// anything from a blink to hours; after a random wait the run is ended as the seed (the one
// argument) says: "Стоп", Esc or "К итогу", each soon followed by closing the window, or the
// window closed on it at once. The program must then end by itself, with what its event loop
// returns.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::mt19937_64 random(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1);
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    TForm1 window;
    Form1 = &window;
    window.show();

    const auto press = [&window](const char* name) {
        auto* button = window.RunProgress1->findChild<QPushButton*>(name);
        if (button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    };
    QTimer::singleShot(0, &window, [&] {
        // The regions past the built-in map's 33 have no borders, and each multiplies the
        // colourings to enumerate about fourfold.
        const int regions = uniform(35, 42);
        QTest::mouseClick(window.Edit1, Qt::LeftButton);
        while (window.Edit1->text().toInt() < regions) {
            QTest::keyClick(window.Edit1, Qt::Key_Up);
        }
        QTest::mouseClick(window.Button2, Qt::LeftButton);
        QTest::mouseClick(window.Button1, Qt::LeftButton);

        const int ending = uniform(0, 3);
        QTimer::singleShot(uniform(0, 600), &window, [&, ending] {
            switch (ending) {
            case 0:
                press("StopButton");
                break;
            case 1:
                QTest::keyClick(QApplication::focusWidget() != nullptr
                                    ? QApplication::focusWidget()
                                    : static_cast<QWidget*>(&window),
                                Qt::Key_Escape);
                break;
            case 2:
                press("FinishButton");
                break;
            default:
                break;
            }
            QTimer::singleShot(ending == 3 ? 0 : uniform(0, 300), &window,
                               [&window] { window.close(); });
        });
    });
    return application.exec();
}
