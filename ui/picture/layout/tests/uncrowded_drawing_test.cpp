// Spreading crowded drawings: no crossings made, roomy drawings kept.
#include "drawing_checks.h"
#include "planar_maps.h"

#include "ui/picture/layout/map_layout.h"
#include "ui/picture/layout/uncrowded_drawing.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace layout {

namespace {

// The nearest two regions, in lengths of the median line.
double Nearest(const Positions& at, const std::vector<Line>& lines) {
    double nearest = 1e300;
    for (std::size_t a = 0; a < at.size(); ++a) {
        for (std::size_t b = a + 1; b < at.size(); ++b) {
            nearest = std::min(nearest, std::hypot(at[a].X - at[b].X, at[a].Y - at[b].Y));
        }
    }
    return nearest / MedianLineLength(at, lines);
}

TEST(UncrowdedDrawing, SpreadsCrowdedDrawingsWithoutCrossings) {
    for (const PlanarMap& map : {TriangulationMap(100, 7), TriangulationMap(60, 8),
                                 TreeMap(100, 10001), WithHangers(TriangulationMap(30, 2), 8, 2)}) {
        const Positions before = LayOutMap(map.Regions, map.Lines);
        ASSERT_EQ(SolvedCrossings(before, map.Lines), 0) << map.Name;
        const Positions after = Uncrowded(before, map.Lines);
        EXPECT_EQ(SolvedCrossings(after, map.Lines), 0) << map.Name;
        EXPECT_GT(Nearest(after, map.Lines), 5 * Nearest(before, map.Lines)) << map.Name;
        EXPECT_NEAR(MedianLineLength(after, map.Lines), 1, 1e-9) << map.Name;
    }
}

// Drawn with room to spare, the map keeps its shape: each region within a small share of a
// line's length of where it was, the drawing scaled to lines of one length and put back where
// it was.
TEST(UncrowdedDrawing, LeavesARoomyDrawingMuchAsItWas) {
    for (const PlanarMap& map : {BuiltInPlanarMap(), GridMap(6, 4), VoronoiMap(30, 5)}) {
        const Positions before = LayOutMap(map.Regions, map.Lines);
        const Positions after = Uncrowded(before, map.Lines);
        const double scale = 1 / MedianLineLength(before, map.Lines);
        Point b{0, 0};
        Point a{0, 0};
        for (std::size_t v = 0; v < before.size(); ++v) {
            b = {b.X + before[v].X * scale / before.size(),
                 b.Y + before[v].Y * scale / before.size()};
            a = {a.X + after[v].X / after.size(), a.Y + after[v].Y / after.size()};
        }
        double moved = 0;
        for (std::size_t v = 0; v < before.size(); ++v) {
            moved = std::max(moved, std::hypot(after[v].X - a.X - (before[v].X * scale - b.X),
                                               after[v].Y - a.Y - (before[v].Y * scale - b.Y)));
        }
        EXPECT_LT(moved, 0.35) << map.Name;
    }
}

} // namespace

} // namespace layout
