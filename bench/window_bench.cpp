#include "core/model/map_model.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

// What the user waits for in the window: painting included, on the offscreen platform.

namespace {

std::unique_ptr<TForm1> OpenWindow() {
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        std::abort();
    }
    return window;
}

void SetCount(TForm1& window, int n) {
    window.UpDown1->setPosition(n - 1);
    window.UpDown1->Step(1);
    window.repaint();
}

// What start-up is timed until: the window shown with the built-in map and painted, and what
// start-up leaves to the event loop done; then also the picture's countries, or the fewest
// colours proven beside the search's count, each worked out on a thread of its own meanwhile.
enum class Until { Shown, Countries, FewestColours };

void StartUpUntil(benchmark::State& state, Until until) {
    for (auto _ : state) {
        auto window = OpenWindow();
        const auto* fewest = window->findChild<QLabel*>("Label4");
        const bool done = QTest::qWaitFor([&] {
            switch (until) {
            case Until::Shown:
                return true;
            case Until::Countries:
                return !window->MapPicture1->CountriesPending();
            case Until::FewestColours:
                return fewest->text() == "Наименьшее число цветов: 4";
            }
            return true;
        });
        if (!done) {
            state.SkipWithError("start-up did not end within five seconds");
        }
        window->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        Form1 = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(StartUpUntil, Shown, Until::Shown)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpUntil, Countries, Until::Countries)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpUntil, FewestColours, Until::FewestColours)->Unit(benchmark::kMillisecond);

// Ok on the built-in map, from the click to "Готово!" painted.
void OkOnBuiltInMap(benchmark::State& state) {
    const auto window = OpenWindow();
    for (auto _ : state) {
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        window->repaint();
    }
    if (window->Label2->text() != "Готово!") {
        state.SkipWithError("the run did not end");
    }
}
BENCHMARK(OkOnBuiltInMap)->Unit(benchmark::kMillisecond);

// The region count from 1 to 100 and back, each change painted.
void CountOneToHundredAndBack(benchmark::State& state) {
    const auto window = OpenWindow();
    for (auto _ : state) {
        SetCount(*window, 100);
        SetCount(*window, 1);
    }
}
BENCHMARK(CountOneToHundredAndBack)->Unit(benchmark::kMillisecond);

// "Обновить таблицы" at 100 regions, painted.
void RefreshAtHundred(benchmark::State& state) {
    const auto window = OpenWindow();
    SetCount(*window, 100);
    for (auto _ : state) {
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        window->repaint();
    }
}
BENCHMARK(RefreshAtHundred)->Unit(benchmark::kMillisecond);

// A map of 100 regions with 248 borders, coloured from 1 to 4, in the picture as the window
// shows it at start.
std::unique_ptr<TForm1> WindowWithHundredRegions() {
    auto window = OpenWindow();
    std::mt19937 random(4);
    std::bernoulli_distribution border(0.05);
    for (int c = 1; c <= MaxVertexCount; ++c) {
        for (int r = 1; r <= MaxVertexCount; ++r) {
            window->StringGrid1->SetCells(c, r, c > r && border(random) ? "1" : "");
        }
    }
    SetCount(*window, 100);
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    std::vector<int> colours(101, 0);
    for (int c = 1; c <= 100; ++c) {
        colours[c] = c % 4 + 1;
        window->StringGrid2->SetCells(c, 1, QString::number(colours[c]));
    }
    window->MapPicture1->ShowColours(colours);
    window->repaint();
    return window;
}

// The whole picture of 100 regions painted afresh, lines, discs and numbers, as after a resize
// or a zoom.
void PaintHundredRegions(benchmark::State& state) {
    const auto window = WindowWithHundredRegions();
    MapPicture* picture = window->MapPicture1;
    QImage image(picture->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        picture->Render(painter, picture->size(), true);
    }
}
BENCHMARK(PaintHundredRegions)->Unit(benchmark::kMillisecond);

// "Обновить таблицы" after one border more or less at 100 regions: the new map laid out for the
// picture, and painted.
void RefreshChangedMapAtHundred(benchmark::State& state) {
    const auto window = WindowWithHundredRegions();
    bool marked = false;
    for (auto _ : state) {
        marked = !marked;
        window->StringGrid1->SetCells(100, 1, marked ? "1" : "");
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        window->repaint();
    }
}
BENCHMARK(RefreshChangedMapAtHundred)->Unit(benchmark::kMillisecond);

// New colours for 100 regions shown, as a long run's progress does: the picture repainted.
void RecolourHundredRegions(benchmark::State& state) {
    const auto window = WindowWithHundredRegions();
    int shift = 0;
    for (auto _ : state) {
        ++shift;
        std::vector<int> colours(101, 0);
        for (int c = 1; c <= 100; ++c) {
            colours[c] = (c + shift) % 4 + 1;
            window->StringGrid2->SetCells(c, 1, QString::number(colours[c]));
        }
        window->MapPicture1->ShowColours(colours);
        window->MapPicture1->repaint();
    }
}
BENCHMARK(RecolourHundredRegions)->Unit(benchmark::kMillisecond);

// The n by n queens graph drawn in the grid, a square a region bordering every square a queen
// reaches from it, and the tables refreshed: its final result takes minutes to find directly.
void DrawQueensGraph(TForm1& window, int n) {
    for (int c = 1; c <= MaxVertexCount; ++c) {
        for (int r = 1; r <= MaxVertexCount; ++r) {
            window.StringGrid1->SetCells(c, r, "");
        }
    }
    for (int a = 0; a < n * n; ++a) {
        for (int b = 0; b < a; ++b) {
            const int rows = std::abs(a / n - b / n);
            const int columns = std::abs(a % n - b % n);
            if (rows == 0 || columns == 0 || rows == columns) {
                window.StringGrid1->SetCells(a + 1, b + 1, "1");
            }
        }
    }
    SetCount(window, n * n);
    QTest::mouseClick(window.Button2, Qt::LeftButton);
}

// From a click on "Стоп" to "Остановлено" in the window, on the 9 by 9 queens graph: while the
// search enumerates, and after "К итогу", while the final result is looked for directly. The
// event loop sleeps until the worker's end wakes it.
void StopLatency(benchmark::State& state, bool finishing) {
    const auto window = OpenWindow();
    DrawQueensGraph(*window, 9);
    auto* stop = window->RunProgress1->findChild<QPushButton*>("StopButton");
    auto* finish = window->RunProgress1->findChild<QPushButton*>("FinishButton");
    for (auto _ : state) {
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        if (!window->RunProgress1->isVisible()) {
            state.SkipWithError("the run ended at once");
            break;
        }
        if (finishing) {
            QTest::mouseClick(finish, Qt::LeftButton);
        }
        // Well into the work when the stop comes.
        QTest::qWait(50);
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(stop, Qt::LeftButton);
        while (window->Label2->text() != "Остановлено") {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK_CAPTURE(StopLatency, Searching, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);
BENCHMARK_CAPTURE(StopLatency, Finishing, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
