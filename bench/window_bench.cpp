#include "map_model.h"
#include "unit1.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>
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

// The window's start-up as a user meets it: built, shown and painted once, and then, for the
// second, until the picture has the built-in map's countries, which a thread of their own works
// out meanwhile.
void StartUpUntil(benchmark::State& state, bool countries) {
    for (auto _ : state) {
        auto window = std::make_unique<TForm1>();
        Form1 = window.get();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()) ||
            (countries &&
             !QTest::qWaitFor([&] { return !window->MapPicture1->CountriesPending(); }))) {
            std::abort();
        }
        window->repaint();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(StartUpUntil, Shown, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpUntil, Countries, true)->Unit(benchmark::kMillisecond);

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
