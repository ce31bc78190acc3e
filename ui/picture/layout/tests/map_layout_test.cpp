#include "built_in_map.h"
#include "drawing_checks.h"
#include "map_layout.h"
#include "random_triangulation.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace {

struct TestMap {
    std::string Name;
    int Regions;
    std::vector<Line> Lines;
};

std::vector<Line> Unique(const std::set<std::pair<int, int>>& pairs) {
    std::vector<Line> lines;
    for (const auto& [a, b] : pairs) {
        lines.push_back({a, b});
    }
    return lines;
}

TestMap BuiltIn() {
    std::set<std::pair<int, int>> pairs;
    for (const Border& border : BuiltInMap) {
        pairs.insert({border.A - 1, border.B - 1});
    }
    return {"the built-in map", 33, Unique(pairs)};
}

// Countries drawn as the cells of random points nearest to each spot of a rectangle, numbered in
// a random order; two border where their cells meet side by side, as on a real map.
TestMap Countries(int regions, unsigned seed) {
    constexpr int Width = 150;
    constexpr int Height = 100;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, Width);
    std::uniform_real_distribution<double> y(0, Height);
    std::vector<std::pair<double, double>> seeds(regions);
    for (auto& s : seeds) {
        s = {x(random), y(random)};
    }
    std::vector<int> label(regions);
    for (int v = 0; v < regions; ++v) {
        label[v] = v;
    }
    std::shuffle(label.begin(), label.end(), random);
    std::vector<int> cell(Width * Height);
    for (int py = 0; py < Height; ++py) {
        for (int px = 0; px < Width; ++px) {
            double best = 1e18;
            for (int v = 0; v < regions; ++v) {
                const double d = std::hypot(seeds[v].first - px, seeds[v].second - py);
                if (d < best) {
                    best = d;
                    cell[py * Width + px] = label[v];
                }
            }
        }
    }
    std::set<std::pair<int, int>> pairs;
    for (int py = 0; py < Height; ++py) {
        for (int px = 0; px < Width; ++px) {
            const int a = cell[py * Width + px];
            for (const int b : {px + 1 < Width ? cell[py * Width + px + 1] : a,
                                py + 1 < Height ? cell[(py + 1) * Width + px] : a}) {
                if (a != b) {
                    pairs.insert({std::min(a, b), std::max(a, b)});
                }
            }
        }
    }
    return {std::to_string(regions) + " countries, seed " + std::to_string(seed), regions,
            Unique(pairs)};
}

TestMap Grid(int width, int height) {
    std::set<std::pair<int, int>> pairs;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const int v = r * width + c;
            if (c + 1 < width) {
                pairs.insert({v, v + 1});
            }
            if (r + 1 < height) {
                pairs.insert({v, v + width});
            }
        }
    }
    return {"grid " + std::to_string(width) + "x" + std::to_string(height), width * height,
            Unique(pairs)};
}

// A maximal planar map of no geometry.
TestMap Triangulation(int regions, unsigned seed) {
    std::mt19937 random(seed);
    std::set<std::pair<int, int>> pairs;
    for (const auto& border : RandomTriangulation(random, regions)) {
        pairs.insert(border);
    }
    return {std::to_string(regions) + "-region triangulation, seed " + std::to_string(seed),
            regions, Unique(pairs)};
}

TestMap Random(int regions, double density, unsigned seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution border(density);
    std::set<std::pair<int, int>> pairs;
    for (int a = 0; a < regions; ++a) {
        for (int b = a + 1; b < regions; ++b) {
            if (border(random)) {
                pairs.insert({a, b});
            }
        }
    }
    return {std::to_string(regions) + " random regions, seed " + std::to_string(seed), regions,
            Unique(pairs)};
}


// No two regions closer than this share of the median line's length.
void ExpectPlacesApart(const TestMap& map, const Positions& at, double share) {
    ASSERT_EQ(at.size(), static_cast<std::size_t>(map.Regions)) << map.Name;
    for (const Point& p : at) {
        ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << map.Name;
    }
    const double apart = share * MedianLineLength(at, map.Lines);
    for (int a = 0; a < map.Regions; ++a) {
        for (int b = a + 1; b < map.Regions; ++b) {
            EXPECT_GT(std::hypot(at[a].X - at[b].X, at[a].Y - at[b].Y), apart)
                << map.Name << ": regions " << a + 1 << " and " << b + 1 << " too close";
        }
    }
}

// Maps as drawn by hand or as countries lie: every region stands clear of the others.
std::vector<TestMap> DrawnMaps() {
    std::vector<TestMap> maps{BuiltIn(), Grid(6, 10), Grid(1, 12), Grid(10, 10)};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        maps.push_back(Countries(10 + 18 * static_cast<int>(seed - 1) % 91, seed));
        maps.push_back(Countries(60, 100 + seed));
    }
    maps.push_back(Countries(100, 300));
    // Pieces apart, and a region bordering none.
    TestMap pieces = Grid(3, 3);
    pieces.Name = "two grids and a lone region";
    pieces.Regions = 19;
    for (const Line& line : Grid(3, 3).Lines) {
        pieces.Lines.push_back({line.A + 9, line.B + 9});
    }
    maps.push_back(pieces);
    return maps;
}

TEST(MapLayout, DrawsPlanarMapsWithoutCrossings) {
    for (const TestMap& map : DrawnMaps()) {
        const Positions at = LayOutMap(map.Regions, map.Lines);
        ExpectPlacesApart(map, at, 0.05);
        EXPECT_EQ(SolvedCrossings(at, map.Lines), 0) << map.Name;
    }
}

// Planar maps of no geometry: a drawing without crossings may have to crowd some regions.
TEST(MapLayout, DrawsPlanarTriangulationsWithoutCrossings) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const TestMap map = Triangulation(seed < 6 ? 60 : 100, 200 + seed);
        const Positions at = LayOutMap(map.Regions, map.Lines);
        ExpectPlacesApart(map, at, 1e-6);
        EXPECT_EQ(SolvedCrossings(at, map.Lines), 0) << map.Name;
    }
}

TEST(MapLayout, DrawsOtherMapsWithEveryRegionApart) {
    for (const TestMap& map : {Random(10, 0.5, 1), Random(60, 0.1, 2), Random(100, 0.05, 3),
                               Random(100, 0.5, 4), Random(100, 0.0, 5)}) {
        ExpectPlacesApart(map, LayOutMap(map.Regions, map.Lines), 0.01);
    }
}

TEST(MapLayout, GivesTheSameMapTheSamePlaces) {
    for (const TestMap& map : {BuiltIn(), Countries(60, 7), Random(100, 0.1, 8)}) {
        const Positions first = LayOutMap(map.Regions, map.Lines);
        const Positions second = LayOutMap(map.Regions, map.Lines);
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t v = 0; v < first.size(); ++v) {
            EXPECT_EQ(first[v].X, second[v].X) << map.Name << " region " << v + 1;
            EXPECT_EQ(first[v].Y, second[v].Y) << map.Name << " region " << v + 1;
        }
    }
}

// The picture it goes into is wide and low.
TEST(MapLayout, LiesWiderThanHigh) {
    for (const TestMap& map : {BuiltIn(), Grid(1, 12), Countries(60, 9), Random(30, 0.2, 10)}) {
        const Positions at = LayOutMap(map.Regions, map.Lines);
        const auto [left, right] =
            std::minmax_element(at.begin(), at.end(), [](Point a, Point b) { return a.X < b.X; });
        const auto [top, bottom] =
            std::minmax_element(at.begin(), at.end(), [](Point a, Point b) { return a.Y < b.Y; });
        EXPECT_GE(right->X - left->X, bottom->Y - top->Y) << map.Name;
    }
}

TEST(MapLayout, PutsAMapWithoutBordersInRowsInReadingOrder) {
    const Positions at = LayOutMap(12, {});
    ASSERT_EQ(at.size(), 12u);
    // Rows of five: 1-5, 6-10, 11-12.
    for (int v = 1; v < 12; ++v) {
        if (v % 5 != 0) {
            EXPECT_GT(at[v].X, at[v - 1].X) << "region " << v + 1;
            EXPECT_DOUBLE_EQ(at[v].Y, at[v - 1].Y) << "region " << v + 1;
        } else {
            EXPECT_GT(at[v].Y, at[v - 1].Y) << "region " << v + 1;
        }
    }
}

TEST(MapLayout, PlacesTheSmallestMaps) {
    EXPECT_TRUE(LayOutMap(0, {}).empty());
    ASSERT_EQ(LayOutMap(1, {}).size(), 1u);
    const Positions two = LayOutMap(2, {{0, 1}});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_LT(two[0].X, two[1].X);
}

} // namespace
