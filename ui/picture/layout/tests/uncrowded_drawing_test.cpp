// Spreading crowded drawings: no crossings made, roomy drawings kept.
#include "map_layout.h"
#include "planar_maps.h"
#include "uncrowded_drawing.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Crossings found by solving for the meeting point of each pair of lines.
int Crossings(const Positions& at, const std::vector<Line>& lines) {
    int crossings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& l = lines[i];
            const Line& m = lines[j];
            if (l.A == m.A || l.A == m.B || l.B == m.A || l.B == m.B) {
                continue;
            }
            const Point p = at[l.A];
            const Point r{at[l.B].X - p.X, at[l.B].Y - p.Y};
            const Point q = at[m.A];
            const Point s{at[m.B].X - q.X, at[m.B].Y - q.Y};
            const double denominator = r.X * s.Y - r.Y * s.X;
            if (denominator == 0) {
                continue;
            }
            const double t = ((q.X - p.X) * s.Y - (q.Y - p.Y) * s.X) / denominator;
            const double u = ((q.X - p.X) * r.Y - (q.Y - p.Y) * r.X) / denominator;
            crossings += t > 0 && t < 1 && u > 0 && u < 1;
        }
    }
    return crossings;
}

double MedianLine(const Positions& at, const std::vector<Line>& lines) {
    std::vector<double> lengths;
    for (const Line& line : lines) {
        lengths.push_back(std::hypot(at[line.A].X - at[line.B].X, at[line.A].Y - at[line.B].Y));
    }
    std::sort(lengths.begin(), lengths.end());
    return lengths[lengths.size() / 2];
}

// The nearest two regions, in lengths of the median line.
double Nearest(const Positions& at, const std::vector<Line>& lines) {
    double nearest = 1e300;
    for (std::size_t a = 0; a < at.size(); ++a) {
        for (std::size_t b = a + 1; b < at.size(); ++b) {
            nearest = std::min(nearest, std::hypot(at[a].X - at[b].X, at[a].Y - at[b].Y));
        }
    }
    return nearest / MedianLine(at, lines);
}

TEST(UncrowdedDrawing, SpreadsCrowdedDrawingsWithoutCrossings) {
    for (const PlanarMap& map : {TriangulationMap(100, 7), TriangulationMap(60, 8),
                                 TreeMap(100, 10001), WithHangers(TriangulationMap(30, 2), 8, 2)}) {
        const Positions before = LayOutMap(map.Regions, map.Lines);
        ASSERT_EQ(Crossings(before, map.Lines), 0) << map.Name;
        const Positions after = Uncrowded(before, map.Lines);
        EXPECT_EQ(Crossings(after, map.Lines), 0) << map.Name;
        EXPECT_GT(Nearest(after, map.Lines), 5 * Nearest(before, map.Lines)) << map.Name;
        EXPECT_NEAR(MedianLine(after, map.Lines), 1, 1e-9) << map.Name;
    }
}

// Drawn with room to spare, the map keeps its shape: each region within a small share of a
// line's length of where it was, the drawing scaled to lines of one length and put back where
// it was.
TEST(UncrowdedDrawing, LeavesARoomyDrawingMuchAsItWas) {
    for (const PlanarMap& map : {BuiltInPlanarMap(), GridMap(6, 4), VoronoiMap(30, 5)}) {
        const Positions before = LayOutMap(map.Regions, map.Lines);
        const Positions after = Uncrowded(before, map.Lines);
        const double scale = 1 / MedianLine(before, map.Lines);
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
