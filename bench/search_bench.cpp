#include "core/model/built_in_map.h"
#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/reference/reference_search.h"
#include "core/search/report_store.h"
#include "core/search/search_size_watch.h"
#include "core/testing/test_maps.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

// The fast search against the literal recursion, each delivering its reports into the store the
// window paints from.

namespace {

ReportStore Latest;

void Deliver(const ColouringReport& report) {
    Latest.Apply(report);
}

void Colour(benchmark::State& state, void (*search)(int), void (*load)()) {
    load();
    OnColouringReport = &Deliver;
    for (auto _ : state) {
        Latest.Reset(VertexCount);
        SetUpRun();
        search(1);
        benchmark::DoNotOptimize(Latest.Colours.data());
    }
    state.counters["reports"] = static_cast<double>(Latest.Reports);
    OnColouringReport = nullptr;
}

// The same search with the size watch probing its tree on a second thread, from the run's set-up
// to its end: what the estimate costs the search.
void ColourWatched(benchmark::State& state, void (*load)()) {
    load();
    OnColouringReport = &Deliver;
    for (auto _ : state) {
        Latest.Reset(VertexCount);
        SetUpRun();
        std::optional<SearchSizeWatch> watch(std::in_place);
        ColourVertex(1);
        benchmark::DoNotOptimize(Latest.Colours.data());
        state.PauseTiming();
        watch.reset();
        state.ResumeTiming();
    }
    state.counters["reports"] = static_cast<double>(Latest.Reports);
    OnColouringReport = nullptr;
}

void BuiltIn() {
    LoadBuiltInMap();
}
// Regions without borders after the built-in map's: five make 2.8e7 calls, seven about 4e8, a
// run long enough for the window to estimate.
template <int Free> void BuiltInPlus() {
    UseBuiltInMapWithFree(Free);
}
void SingleBorder26() {
    UseSingleBorderMap(26);
}

BENCHMARK_CAPTURE(Colour, reference / built_in, ReferenceColourVertex, BuiltIn)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Colour, fast / built_in, ColourVertex, BuiltIn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Colour, reference / single_border_26, ReferenceColourVertex, SingleBorder26)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Colour, fast / single_border_26, ColourVertex, SingleBorder26)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Colour, fast / built_in_plus_5, ColourVertex, BuiltInPlus<5>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColourWatched, watched / built_in_plus_5, BuiltInPlus<5>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Colour, fast / built_in_plus_7, ColourVertex, BuiltInPlus<7>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColourWatched, watched / built_in_plus_7, BuiltInPlus<7>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColourWatched, watched / single_border_26, SingleBorder26)
    ->Unit(benchmark::kMillisecond);

// Prints the usual table, then how many times faster the fast search is on each map, and what
// the size watch costs it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const std::string name = run.run_name.str();
            const std::string map = name.substr(name.rfind('/') + 1);
            auto& times = name.find("reference") != std::string::npos ? reference_
                          : name.find("watched") != std::string::npos ? watched_
                                                                      : fast_;
            times[map] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [map, time] : fast_) {
            if (reference_.count(map) != 0) {
                std::printf("%-20s fast search is %.1fx the reference\n", map.c_str(),
                            reference_[map] / time);
            }
            if (watched_.count(map) != 0) {
                std::printf("%-20s with the size watch beside it, it takes %.3fx as long\n",
                            map.c_str(), watched_[map] / time);
            }
        }
    }

private:
    std::map<std::string, double> reference_;
    std::map<std::string, double> fast_;
    std::map<std::string, double> watched_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
