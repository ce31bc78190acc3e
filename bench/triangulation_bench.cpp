// The triangulation the countries are cut through, on as many points as an island's drawing,
// its ring and its open sea come to; the countries of whole maps, cut through it; and the count
// of crossing lines a drawing is checked with.
#include "ui/picture/layout/country_shapes.h"
#include "ui/picture/layout/line_crossings.h"
#include "ui/picture/layout/map_layout.h"
#include "ui/picture/layout/plane_triangulation.h"
#include "ui/picture/layout/tests/planar_maps.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <set>

namespace {

using namespace layout;

struct Points {
    std::vector<Point> At;
    std::vector<Line> Lines;
};

// Random points in the unit square, each joined by a line to its nearest (lines that never
// cross), inside a ring of lines round the square, as an island's sea ring closes it in.
Points RandomPoints(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> at(0, 1);
    Points p;
    for (int i = 0; i < n; ++i) {
        p.At.push_back({at(random), at(random)});
    }
    std::set<std::pair<int, int>> nearest;
    for (int i = 0; i < n; ++i) {
        int best = -1;
        double least = 1e300;
        for (int j = 0; j < n; ++j) {
            const double dx = p.At[i].X - p.At[j].X;
            const double dy = p.At[i].Y - p.At[j].Y;
            if (j != i && dx * dx + dy * dy < least) {
                least = dx * dx + dy * dy;
                best = j;
            }
        }
        nearest.insert({std::min(i, best), std::max(i, best)});
    }
    for (const auto& [a, b] : nearest) {
        p.Lines.push_back({a, b});
    }
    constexpr int Side = 16;
    const int first = n;
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < Side; ++k) {
            const double t = -0.1 + 1.2 * k / Side;
            const Point corners[] = {{t, -0.1}, {1.1, t}, {1 - t, 1.1}, {-0.1, 1 - t}};
            p.At.push_back(corners[side]);
        }
    }
    for (int k = 0; k < 4 * Side; ++k) {
        p.Lines.push_back({first + k, first + (k + 1) % (4 * Side)});
    }
    return p;
}

void Triangulate(benchmark::State& state) {
    const Points p = RandomPoints(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto triangles = TriangulateEnclosed(p.At, p.Lines);
        if (!triangles) {
            state.SkipWithError("no triangulation");
        }
        benchmark::DoNotOptimize(triangles);
    }
}
BENCHMARK(Triangulate)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void Countries(benchmark::State& state, PlanarMap map) {
    for (auto _ : state) {
        auto countries = DrawCountries(map.Regions, map.Lines);
        if (!countries) {
            state.SkipWithError("no countries");
        }
        benchmark::DoNotOptimize(countries);
    }
}
BENCHMARK_CAPTURE(Countries, built_in, BuiltInPlanarMap())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Countries, voronoi_100, VoronoiMap(100, 1))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Countries, triangulation_100, TriangulationMap(100, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Countries, tree_100, TreeMap(100, 1))->Unit(benchmark::kMillisecond);

void Crossings(benchmark::State& state, PlanarMap map) {
    const Positions at = LayOutMap(map.Regions, map.Lines);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountCrossings(at, map.Lines));
    }
}
BENCHMARK_CAPTURE(Crossings, voronoi_100, VoronoiMap(100, 1))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Crossings, triangulation_100, TriangulationMap(100, 1))
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
