#include "core/testing/map_families.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

// The window as the program opens it, then with real input a map of 95 regions whose fewest
// colours take a minute to prove; after a random wait the window is closed on that work, as the
// seed (the one argument) says: alone, during a run of Ok, or just after a refresh started it
// afresh. The program must then end by itself, with what its event loop returns; it tells how
// long the close took.
int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point closed;
    int code = 0;
    {
        QApplication application(argc, argv);
        std::mt19937_64 random(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1);
        const auto uniform = [&random](int low, int high) {
            return std::uniform_int_distribution(low, high)(random);
        };
        TForm1 window;
        Form1 = &window;
        window.show();
        QTimer::singleShot(0, &window, [&] {
            const GeneratedMap map = MycielskiMap(5);
            for (const auto& [a, b] : map.Borders) {
                window.StringGrid1->SetCells(b, a, "1");
            }
            QTest::mouseClick(window.Edit1, Qt::LeftButton);
            while (window.Edit1->text().toInt() < map.Regions) {
                QTest::keyClick(window.Edit1, Qt::Key_Up);
            }
            QTest::mouseClick(window.Button2, Qt::LeftButton);
            const int ending = uniform(0, 2);
            if (ending == 1) {
                QTest::mouseClick(window.Button1, Qt::LeftButton);
            }
            QTimer::singleShot(uniform(0, 1500), &window, [&, ending] {
                if (ending == 2) {
                    QTest::mouseClick(window.Button2, Qt::LeftButton);
                }
                closed = Clock::now();
                window.close();
            });
        });
        code = application.exec();
    }
    std::printf("%s; ended %.1f ms after the close\n",
                closed == Clock::time_point() ? "never closed" : "closed",
                std::chrono::duration<double, std::milli>(Clock::now() - closed).count());
    return code;
}
