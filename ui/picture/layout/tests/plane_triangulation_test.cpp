// The constrained Delaunay triangulation: lines kept, empty circles elsewhere, refusals.
#include "ui/picture/layout/plane_triangulation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace layout {

namespace {

double Area2(const std::vector<Point>& p, const Triangle& t) {
    return (p[t[1]].X - p[t[0]].X) * (p[t[2]].Y - p[t[0]].Y) -
           (p[t[1]].Y - p[t[0]].Y) * (p[t[2]].X - p[t[0]].X);
}

// Whether d lies inside the circle through a, b and c, found from the circle's centre.
bool InsideCircle(Point a, Point b, Point c, Point d) {
    const double den = 2 * (a.X * (b.Y - c.Y) + b.X * (c.Y - a.Y) + c.X * (a.Y - b.Y));
    const double a2 = a.X * a.X + a.Y * a.Y;
    const double b2 = b.X * b.X + b.Y * b.Y;
    const double c2 = c.X * c.X + c.Y * c.Y;
    const double x = (a2 * (b.Y - c.Y) + b2 * (c.Y - a.Y) + c2 * (a.Y - b.Y)) / den;
    const double y = (a2 * (c.X - b.X) + b2 * (a.X - c.X) + c2 * (b.X - a.X)) / den;
    const double r = std::hypot(a.X - x, a.Y - y);
    return std::hypot(d.X - x, d.Y - y) < r * (1 - 1e-9);
}

// A square closed by its sides, jittered points inside in rows: an even row a chain of lines
// between neighbours, mostly; an odd row one long line from its first point to its last, past
// the others, which the triangulation must flip its way to.
struct Case {
    std::vector<Point> Points;
    std::vector<Line> Lines;
};

Case Rows(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    Case c{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}};
    for (int row = 1; row <= 8; ++row) {
        const int first = static_cast<int>(c.Points.size());
        for (int col = 1; col <= 8; ++col) {
            c.Points.push_back({col + jitter(random) + 0.5, row + jitter(random) + 0.5});
            if (row % 2 == 0 && col > 1 && (col + static_cast<int>(seed)) % 3 != 0) {
                const int v = static_cast<int>(c.Points.size()) - 1;
                c.Lines.push_back({v - 1, v});
            }
        }
        if (row % 2 == 1) {
            c.Lines.push_back({first, first + 7});
        }
    }
    return c;
}

TEST(PlaneTriangulation, FillsTheSquareWithEveryLineAndEmptyCirclesElsewhere) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const Case c = Rows(seed);
        const auto triangles = TriangulateEnclosed(c.Points, c.Lines);
        ASSERT_TRUE(triangles.has_value());
        double area = 0;
        std::set<std::pair<int, int>> edges;
        for (const Triangle& t : *triangles) {
            EXPECT_GT(Area2(c.Points, t), 0);
            area += Area2(c.Points, t) / 2;
            for (int k = 0; k < 3; ++k) {
                edges.insert({std::min(t[k], t[(k + 1) % 3]), std::max(t[k], t[(k + 1) % 3])});
            }
        }
        EXPECT_NEAR(area, 100, 1e-9);
        std::set<std::pair<int, int>> lines;
        for (const Line& line : c.Lines) {
            const std::pair<int, int> edge{std::min(line.A, line.B), std::max(line.A, line.B)};
            lines.insert(edge);
            EXPECT_EQ(edges.count(edge), 1u) << "line " << line.A << "-" << line.B;
        }
        // Across every edge that is not a line, neither triangle's far corner inside the other's
        // circle.
        for (const Triangle& t : *triangles) {
            for (const Triangle& u : *triangles) {
                int shared = 0;
                int far = -1;
                for (const int v : u) {
                    if (v == t[0] || v == t[1] || v == t[2]) {
                        ++shared;
                    } else {
                        far = v;
                    }
                }
                if (shared != 2) {
                    continue;
                }
                std::vector<int> edge;
                for (const int v : u) {
                    if (v != far) {
                        edge.push_back(v);
                    }
                }
                if (lines.count({std::min(edge[0], edge[1]), std::max(edge[0], edge[1])}) > 0) {
                    continue;
                }
                EXPECT_FALSE(
                    InsideCircle(c.Points[t[0]], c.Points[t[1]], c.Points[t[2]], c.Points[far]));
            }
        }
    }
}

TEST(PlaneTriangulation, NothingForLinesThatCrossOrRunThroughAPoint) {
    const std::vector<Point> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 3}, {1, 3}, {3, 1}};
    const std::vector<Line> sides{{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    auto crossing = sides;
    crossing.push_back({4, 5});
    crossing.push_back({6, 7});
    EXPECT_FALSE(TriangulateEnclosed(square, crossing).has_value());
    std::vector<Point> inLine = square;
    inLine.push_back({2, 2});
    auto through = sides;
    through.push_back({4, 5});
    EXPECT_FALSE(TriangulateEnclosed(inLine, through).has_value());
    std::vector<Point> twice = square;
    twice.push_back({1, 1});
    EXPECT_FALSE(TriangulateEnclosed(twice, sides).has_value());
}

} // namespace

} // namespace layout
