/*
 * Tests LayOutMap by laying out generated maps and checking the positions with the drawing checks'
 * own arithmetic, not the layout's. Planar maps drawn by hand or as Voronoi cells must come out
 * with no crossings and every region at least 5% of the median line apart. Triangulations must
 * have no crossings but need only be 1e-6 apart. Random maps, which are mostly not planar, need
 * only be 1% apart. Further tests check that a layout repeats exactly, spreads wider than high,
 * puts maps without borders in rows, and handles zero to two regions.
 */
#include "drawing_checks.h"
#include "planar_maps.h"

#include "ui/picture/layout/map_layout.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace layout {

namespace {

// Borders at random at the density given; most such maps cannot be drawn without crossings.
PlanarMap Random(int regions, double density, unsigned seed) {
    // A fixed seed gives the same map every run, so a failure can be reproduced.
    std::mt19937 random(seed);
    std::bernoulli_distribution border(density);
    PlanarMap map{
        std::to_string(regions) + " random regions, seed " + std::to_string(seed), regions, {}};
    for (int a = 0; a < regions; ++a) {
        for (int b = a + 1; b < regions; ++b) {
            // Each of the regions*(regions-1)/2 pairs gets a border on its own draw; 10 regions at
            // 0.5 expect about 22 borders.
            if (border(random)) {
                map.Lines.push_back({a, b});
            }
        }
    }
    return map;
}

// No two regions closer than this share of the median line's length.
void ExpectPlacesApart(const PlanarMap& map, const Positions& at, double share) {
    // ASSERT returns from this helper on failure, so a short result is never indexed and no
    // distance is taken from a non-finite coordinate.
    ASSERT_EQ(at.size(), static_cast<std::size_t>(map.Regions)) << map.Name;
    for (const Point& p : at) {
        ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << map.Name;
    }
    // The limit scales with the drawing: a median line of 2 at share 0.05 needs every pair more
    // than 0.1 apart.
    const double apart = share * MedianLineLength(at, map.Lines);
    for (int a = 0; a < map.Regions; ++a) {
        for (int b = a + 1; b < map.Regions; ++b) {
            // The strict comparison fails two regions placed on the same point even when the limit
            // is 0.
            EXPECT_GT(std::hypot(at[a].X - at[b].X, at[a].Y - at[b].Y), apart)
                << map.Name << ": regions " << a + 1 << " and " << b + 1 << " too close";
        }
    }
}

// Maps as drawn by hand or as countries lie: every region stands clear of the others.
std::vector<PlanarMap> DrawnMaps() {
    std::vector<PlanarMap> maps{BuiltInPlanarMap(), GridMap(6, 10), GridMap(1, 12),
                                GridMap(10, 10)};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // The multiplication binds first, then the remainder: seeds 1 to 6 give (18*0..90) % 91 +
        // 10, so 10, 28, 46, 64, 82 and 100 cells.
        maps.push_back(VoronoiMap(10 + 18 * static_cast<int>(seed - 1) % 91, seed));
        maps.push_back(VoronoiMap(60, 100 + seed));
    }
    maps.push_back(VoronoiMap(100, 300));
    // Pieces apart, and a region bordering none.
    PlanarMap pieces = GridMap(3, 3);
    pieces.Name = "two grids and a lone region";
    // The two 3x3 grids take regions 0-8 and 9-17, so region 18 is left with no lines.
    pieces.Regions = 19;
    for (const Line& line : GridMap(3, 3).Lines) {
        pieces.Lines.push_back({line.A + 9, line.B + 9});
    }
    maps.push_back(pieces);
    return maps;
}

TEST(MapLayout, DrawsPlanarMapsWithoutCrossings) {
    for (const PlanarMap& map : DrawnMaps()) {
        const Positions at = LayOutMap(map.Regions, map.Lines);
        ExpectPlacesApart(map, at, 0.05);
        EXPECT_EQ(SolvedCrossings(at, map.Lines), 0) << map.Name;
    }
}

// Planar maps of no geometry: a drawing without crossings may have to crowd some regions.
TEST(MapLayout, DrawsPlanarTriangulationsWithoutCrossings) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // Seeds 1 to 5 give 60 regions and seed 6 gives 100, each drawn from seeds 201 to 206.
        const PlanarMap map = TriangulationMap(seed < 6 ? 60 : 100, 200 + seed);
        const Positions at = LayOutMap(map.Regions, map.Lines);
        ExpectPlacesApart(map, at, 1e-6);
        EXPECT_EQ(SolvedCrossings(at, map.Lines), 0) << map.Name;
    }
}

TEST(MapLayout, DrawsOtherMapsWithEveryRegionApart) {
    // The density 0.0 map has no lines, so MedianLineLength returns 1 and the limit becomes 0.01
    // in absolute units.
    for (const PlanarMap& map : {Random(10, 0.5, 1), Random(60, 0.1, 2), Random(100, 0.05, 3),
                                 Random(100, 0.5, 4), Random(100, 0.0, 5)}) {
        ExpectPlacesApart(map, LayOutMap(map.Regions, map.Lines), 0.01);
    }
}

TEST(MapLayout, GivesTheSameMapTheSamePlaces) {
    for (const PlanarMap& map : {BuiltInPlanarMap(), VoronoiMap(60, 7), Random(100, 0.1, 8)}) {
        const Positions first = LayOutMap(map.Regions, map.Lines);
        // The EXPECT_EQ checks below compare doubles bit for bit, so the layout must be fully
        // deterministic, not merely close.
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
    for (const PlanarMap& map :
         {BuiltInPlanarMap(), GridMap(1, 12), VoronoiMap(60, 9), Random(30, 0.2, 10)}) {
        const Positions at = LayOutMap(map.Regions, map.Lines);
        const auto [left, right] =
            std::minmax_element(at.begin(), at.end(), [](Point a, Point b) { return a.X < b.X; });
        const auto [top, bottom] =
            std::minmax_element(at.begin(), at.end(), [](Point a, Point b) { return a.Y < b.Y; });
        // The spread of X is compared with the spread of Y; GE lets an equal spread pass.
        EXPECT_GE(right->X - left->X, bottom->Y - top->Y) << map.Name;
    }
}

TEST(MapLayout, PutsAMapWithoutBordersInRowsInReadingOrder) {
    const Positions at = LayOutMap(12, {});
    ASSERT_EQ(at.size(), 12u);
    // Rows of five: 1-5, 6-10, 11-12.
    for (int v = 1; v < 12; ++v) {
        // With rows of five, indices 5 and 10 start a new row and must lie lower (greater Y);
        // every other region lies right of the one before it on the same Y.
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
    // Even with a single border, the first region must lie left of the second.
    EXPECT_LT(two[0].X, two[1].X);
}

} // namespace

} // namespace layout
