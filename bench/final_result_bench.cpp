/*
 * Times FindFinalColouring on seeded families of 100-region maps and reports each family's median,
 * 99th percentile and slowest time. The families are random densities (40 maps each), random
 * triangulations under two numberings (60 each) and one single-border map. Each family gets a
 * benchmark that loads its maps one at a time into the global model (Load, then SetUpRun) and
 * times each under a watchdog. The per-map milliseconds stay in the family until PrintTable
 * summarises them after the run. A separate benchmark times the built-in map.
 */
#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/final_result.h"
#include "core/testing/random_triangulation.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The final colouring found directly, on seeded families of 100-region maps: the time of every
// map is kept, and the families are summed up by median, 99th percentile and slowest.

namespace {

using Borders = std::vector<std::pair<int, int>>;

// Regions are numbered from 1 to this in the borders handed to Load.
constexpr int Regions = 100;
// A map still running after this is stopped and counted as such.
constexpr auto Patience = std::chrono::seconds(10);

// Maps is fixed when the families are made. Milliseconds and Stopped are refilled on every run,
// and a stopped map is counted as the full patience.
struct Family {
    std::string Name;
    std::vector<Borders> Maps;
    std::vector<double> Milliseconds;
    int Stopped = 0;
};

// Each unordered pair is drawn once, as (higher, lower). At 10 % that gives about 495 of the 4950
// pairs.
Borders RandomMap(std::mt19937& random, double density) {
    std::bernoulli_distribution border(density);
    Borders borders;
    for (int a = 2; a <= Regions; ++a) {
        for (int b = 1; b < a; ++b) {
            if (border(random)) {
                borders.emplace_back(a, b);
            }
        }
    }
    return borders;
}

// The regions of a triangulation numbered in a random order, or in the order a walk outwards from
// one region meets them, as someone numbering a drawn map might.
Borders Numbered(std::mt19937& random, const std::vector<std::pair<int, int>>& lines,
                 bool spreading) {
    // The triangulation's lines use indices 0 to Regions - 1, which serve here as direct
    // positions.
    std::vector<std::vector<int>> neighbours(Regions);
    for (const auto& [a, b] : lines) {
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    }
    for (std::vector<int>& around : neighbours) {
        // Sorting fixes the order the walk meets neighbours in, so the result depends only on the
        // generator.
        std::sort(around.begin(), around.end());
    }
    std::vector<int> order(Regions);
    if (spreading) {
        std::vector<bool> seen(Regions, false);
        // A breadth-first walk from a random region, using order itself as the queue between head
        // and tail.
        order[0] = std::uniform_int_distribution<int>(0, Regions - 1)(random);
        seen[order[0]] = true;
        for (int head = 0, tail = 1; head < tail; ++head) {
            for (int u : neighbours[order[head]]) {
                if (!seen[u]) {
                    seen[u] = true;
                    order[tail++] = u;
                }
            }
        }
    } else {
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
    }
    // A region's number is one more than its position in order: the first region met becomes 1.
    std::vector<int> label(Regions);
    for (int i = 0; i < Regions; ++i) {
        label[order[i]] = i + 1;
    }
    Borders borders;
    for (int a = 0; a < Regions; ++a) {
        for (int b : neighbours[a]) {
            // a < b writes each line once, but the labels may come in either order; Load sets both
            // directions.
            if (a < b) {
                borders.emplace_back(label[a], label[b]);
            }
        }
    }
    return borders;
}

std::vector<Family> MakeFamilies() {
    std::vector<Family> families;
    // One generator serves every family, so each family's maps depend on the families drawn before
    // it.
    std::mt19937 random(1234567);
    for (const int percent : {2, 4, 6, 8, 10, 12, 15, 20}) {
        Family family{"random " + std::to_string(percent) + "%", {}, {}, 0};
        for (int map = 0; map < 40; ++map) {
            family.Maps.push_back(RandomMap(random, percent / 100.0));
        }
        families.push_back(std::move(family));
    }
    for (const bool spreading : {false, true}) {
        Family family{spreading ? "planar, walk order" : "planar, random order", {}, {}, 0};
        for (int map = 0; map < 60; ++map) {
            family.Maps.push_back(
                Numbered(random, RandomTriangulation(random, Regions), spreading));
        }
        families.push_back(std::move(family));
    }
    // One map, with a single border between regions 1 and 2.
    families.push_back({"single border", {{{2, 1}}}, {}, 0});
    return families;
}

// Built during static initialisation, before main registers the benchmarks.
std::vector<Family> Families = MakeFamilies();

void Load(const Borders& borders) {
    VertexCount = Regions;
    SizeModel(Regions);
    for (const auto& [a, b] : borders) {
        Adjacency[a][b] = 1;
        Adjacency[b][a] = 1;
    }
}

// Milliseconds, or a negative number when the map ran out of patience.
double TimeOne(const Borders& borders) {
    // SetUpRun is called after the map is loaded and before the search starts.
    Load(borders);
    SetUpRun();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, Patience, [&] { return done; })) {
            // Asks the running search to stop. FindFinalColouring then returns false, and the map
            // counts as stopped.
            RequestStop();
        }
    });
    FinalColouring result;
    const auto start = std::chrono::steady_clock::now();
    const bool completed = FindFinalColouring(result);
    const auto stop = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    // Keeps the colouring from being optimised away.
    benchmark::DoNotOptimize(result.Colours.data());
    return completed ? std::chrono::duration<double, std::milli>(stop - start).count() : -1.0;
}

struct Summary {
    double Median;
    double P99;
    double Max;
};

// Nearest-rank percentiles.
Summary Summarise(std::vector<double> times) {
    // The index is ceil(share * n) - 1. With 40 maps the median is the 20th smallest and the 99th
    // percentile, ceil(39.6) - 1 = 39, is the slowest. A single time fills all three.
    std::sort(times.begin(), times.end());
    const auto rank = [&](double share) {
        const auto index = static_cast<std::size_t>(std::ceil(share * times.size())) - 1;
        return times[std::min(index, times.size() - 1)];
    };
    return {rank(0.5), rank(0.99), times.back()};
}

void Run(benchmark::State& state, Family* family) {
    for (auto _ : state) {
        family->Milliseconds.clear();
        family->Stopped = 0;
        for (const Borders& map : family->Maps) {
            const double ms = TimeOne(map);
            if (ms < 0) {
                ++family->Stopped;
            }
            // A stopped map is counted as the full patience, 10000 ms.
            family->Milliseconds.push_back(
                ms < 0 ? std::chrono::duration<double, std::milli>(Patience).count() : ms);
        }
    }
    const Summary summary = Summarise(family->Milliseconds);
    state.counters["median_ms"] = summary.Median;
    state.counters["p99_ms"] = summary.P99;
    state.counters["max_ms"] = summary.Max;
    state.counters["maps"] = static_cast<double>(family->Maps.size());
    state.counters["stopped"] = family->Stopped;
}

// The map is loaded once. SetUpRun resets the run state before each search.
void BuiltIn(benchmark::State& state) {
    LoadBuiltInMap();
    FinalColouring result;
    for (auto _ : state) {
        SetUpRun();
        benchmark::DoNotOptimize(FindFinalColouring(result));
    }
}
BENCHMARK(BuiltIn)->Unit(benchmark::kMicrosecond);

void PrintTable() {
    std::printf("\n%-22s %6s %12s %12s %12s %8s\n", "family", "maps", "median ms", "p99 ms",
                "max ms", "stopped");
    std::vector<double> all;
    int stopped = 0;
    const auto row = [](const std::string& name, const std::vector<double>& times, int stops) {
        const Summary s = Summarise(times);
        std::printf("%-22s %6zu %12.3f %12.3f %12.3f %8d\n", name.c_str(), times.size(), s.Median,
                    s.P99, s.Max, stops);
    };
    for (const Family& family : Families) {
        if (family.Milliseconds.empty()) {
            continue;
        }
        row(family.Name, family.Milliseconds, family.Stopped);
        all.insert(all.end(), family.Milliseconds.begin(), family.Milliseconds.end());
        stopped += family.Stopped;
    }
    if (!all.empty()) {
        row("all", all, stopped);
    }
}

} // namespace

int main(int argc, char** argv) {
    for (Family& family : Families) {
        // One iteration is enough, since it already times every map of the family.
        benchmark::RegisterBenchmark(("Maps/" + family.Name).c_str(), Run, &family)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
