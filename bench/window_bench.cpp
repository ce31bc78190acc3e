#include "map_model.h"
#include "unit1.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
