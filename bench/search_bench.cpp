#include "colouring_search.h"
#include "map_model.h"
#include "reference_search.h"
#include "report_store.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

// The fast search against the literal recursion, each delivering its reports into the store the
// window paints from.

namespace {

ReportStore Latest;

void Deliver(const ColouringReport& report) {
    Latest.Apply(report);
}

void UseSingleBorderMap(int n) {
    VertexCount = n;
    SizeModel(n);
    Adjacency[1][2] = 1;
    Adjacency[2][1] = 1;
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

void BuiltIn() {
    LoadBuiltInMap();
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

// Prints the usual table, then how many times faster the fast search is on each map.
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
            (name.find("reference") != std::string::npos ? reference_ : fast_)[map] =
                run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [map, time] : fast_) {
            if (reference_.count(map) != 0) {
                std::printf("%-20s fast search is %.1fx the reference\n", map.c_str(),
                            reference_[map] / time);
            }
        }
    }

private:
    std::map<std::string, double> reference_;
    std::map<std::string, double> fast_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
