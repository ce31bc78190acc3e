// The constrained Delaunay triangulation: lines kept, empty circles elsewhere, refusals.
#include "rational_geometry.h"

#include "ui/picture/layout/plane_triangulation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>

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

// Points closed in by a ring of lines, counter-clockwise, with more lines inside.
struct Closed {
    std::string Name;
    std::vector<Point> Points;
    std::vector<int> Ring;
    std::vector<Line> Inner;

    std::vector<Line> Lines() const {
        std::vector<Line> lines = Inner;
        for (std::size_t i = 0; i < Ring.size(); ++i) {
            lines.push_back({Ring[i], Ring[(i + 1) % Ring.size()]});
        }
        return lines;
    }
};

// What the triangulation must be, checked in rationals: every triangle counter-clockwise, all
// together as large as the ring, every edge inside the ring between two triangles that lie each
// on its own side of it (so none overlaps another and none is missing), every point a corner,
// every line an edge, and across every other edge neither triangle's far corner inside the
// other's circle.
void ExpectTriangulation(const Closed& c, const std::vector<Triangle>& triangles) {
    const auto& p = c.Points;
    Rational area = 0;
    std::map<std::pair<int, int>, int> owner;
    std::set<int> corners;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        const Rational twice = RationalOrientation(p[t[0]], p[t[1]], p[t[2]]);
        EXPECT_GT(twice, 0) << c.Name << ": triangle " << t[0] << " " << t[1] << " " << t[2];
        area += twice;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(owner.emplace(std::pair{t[k], t[(k + 1) % 3]}, i).second) << c.Name;
            corners.insert(t[k]);
        }
    }
    Rational ringArea = 0;
    std::set<std::pair<int, int>> ring;
    for (std::size_t i = 0; i < c.Ring.size(); ++i) {
        const int a = c.Ring[i];
        const int b = c.Ring[(i + 1) % c.Ring.size()];
        ringArea += RationalOrientation({0, 0}, p[a], p[b]);
        ring.insert({a, b});
    }
    EXPECT_EQ(area, ringArea) << c.Name;
    EXPECT_EQ(corners.size(), p.size()) << c.Name;
    std::set<std::pair<int, int>> lines;
    for (const Line& line : c.Lines()) {
        lines.insert({std::min(line.A, line.B), std::max(line.A, line.B)});
        EXPECT_TRUE(owner.count({line.A, line.B}) > 0 || owner.count({line.B, line.A}) > 0)
            << c.Name << ": line " << line.A << "-" << line.B;
    }
    int notDelaunay = 0;
    for (const auto& [edge, i] : owner) {
        const auto back = owner.find({edge.second, edge.first});
        if (back == owner.end()) {
            EXPECT_EQ(ring.count(edge), 1u) << c.Name << ": an open edge inside the ring";
            continue;
        }
        if (lines.count({std::min(edge.first, edge.second), std::max(edge.first, edge.second)})) {
            continue;
        }
        const auto far = [&](int t) {
            for (const int v : triangles[t]) {
                if (v != edge.first && v != edge.second) {
                    return v;
                }
            }
            return -1;
        };
        const Triangle& t = triangles[i];
        notDelaunay += RationalInCircle(p[t[0]], p[t[1]], p[t[2]], p[far(back->second)]).sign() > 0;
    }
    EXPECT_EQ(notDelaunay, 0) << c.Name;
}

// A grid of columns by rows at the step, closed in by its sides; lines along every third row.
Closed Grid(std::string name, int columns, int rows, double step) {
    Closed c{std::move(name), {}, {}, {}};
    const auto at = [&](int i, int j) { return j * columns + i; };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            c.Points.push_back({i * step, j * step});
            if (j % 3 == 1 && j + 1 < rows && i > 1 && i + 1 < columns) {
                c.Inner.push_back({at(i - 1, j), at(i, j)});
            }
        }
    }
    for (int i = 0; i + 1 < columns; ++i) {
        c.Ring.push_back(at(i, 0));
    }
    for (int j = 0; j + 1 < rows; ++j) {
        c.Ring.push_back(at(columns - 1, j));
    }
    for (int i = columns - 1; i > 0; --i) {
        c.Ring.push_back(at(i, rows - 1));
    }
    for (int j = rows - 1; j > 0; --j) {
        c.Ring.push_back(at(0, j));
    }
    return c;
}

// Points on circles round one centre, the outer one the ring; the centre too.
Closed Circles(std::string name, Point centre, double radius, int around) {
    Closed c{std::move(name), {}, {}, {}};
    for (const double share : {1.0, 0.6, 0.3}) {
        const int n = static_cast<int>(around * share);
        for (int k = 0; k < n; ++k) {
            const double angle = 2 * std::numbers::pi * k / n;
            if (share == 1) {
                c.Ring.push_back(static_cast<int>(c.Points.size()));
            }
            c.Points.push_back({centre.X + share * radius * std::cos(angle),
                                centre.Y + share * radius * std::sin(angle)});
        }
    }
    c.Points.push_back(centre);
    return c;
}

// The unit square, and inside it points a few units in the last place apart about a point, and
// points on and a unit in the last place off its diagonals, with a line along one diagonal.
Closed UnitsApart() {
    Closed c{
        "a few units in the last place apart", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 3}, {}};
    const double u = std::ldexp(1.0, -53);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            c.Points.push_back({0.6 + i * 2 * u, 0.3 + j * 2 * u});
        }
    }
    const int first = static_cast<int>(c.Points.size());
    c.Points.push_back({0.05, 0.05});
    c.Points.push_back({0.95, 0.95});
    c.Inner.push_back({first, first + 1});
    for (int k = 1; k < 12; ++k) {
        const double t = 0.05 + 0.9 * (k + 0.37) / 12;
        c.Points.push_back({t, std::nextafter(t, 1.0)});
        c.Points.push_back({t, std::nextafter(t, 0.0)});
        c.Points.push_back({t, 1 - t});
        c.Points.push_back({t, std::nextafter(1 - t, 1.0)});
    }
    return c;
}

TEST(PlaneTriangulation, NearDegeneratePointsAreTriangulatedExactly) {
    const std::vector<Closed> cases{
        Grid("a grid of whole numbers", 12, 9, 1),
        Grid("a grid in steps of 0.1", 12, 9, 0.1),
        Grid("a grid far from the origin in steps of 1e-9", 8, 8, 1e-9),
        Circles("points on circles", {0, 0}, 1, 60),
        Circles("points on circles far from the origin", {1e4, -3e4}, 0.01, 48),
        UnitsApart(),
    };
    for (const Closed& c : cases) {
        const auto triangles = TriangulateEnclosed(c.Points, c.Lines());
        ASSERT_TRUE(triangles.has_value()) << c.Name;
        ExpectTriangulation(c, *triangles);
    }
}

// A line through a point is refused, one a unit in the last place past it is not; so with two
// points and a coordinate that is not a number.
TEST(PlaneTriangulation, NothingExactlyWhenALineRunsThroughAPointOrPointsCoincide) {
    const std::vector<Point> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.1, 0.1}, {0.9, 0.9}};
    const std::vector<Line> sides{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}};
    const auto with = [&](Point extra) {
        std::vector<Point> points = square;
        points.push_back(extra);
        return TriangulateEnclosed(points, sides).has_value();
    };
    EXPECT_FALSE(with({0.5, 0.5}));
    EXPECT_TRUE(with({0.5, std::nextafter(0.5, 1.0)}));
    EXPECT_TRUE(with({std::nextafter(0.5, 1.0), 0.5}));
    EXPECT_FALSE(with({0.1, 0.1}));
    EXPECT_TRUE(with({0.1, std::nextafter(0.1, 1.0)}));
    EXPECT_FALSE(with({0.5, std::nan("")}));
}

} // namespace

} // namespace layout
