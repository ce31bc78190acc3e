// The exact predicates' signs against rational arithmetic, on random points and on points as
// near a line or a circle as doubles can put them.
#include "rational_geometry.h"

#include "ui/picture/layout/exact_predicates.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <string>

namespace layout {

namespace {

int Sign(double x) {
    return (x > 0) - (x < 0);
}

// x moved by the given number of units in its last place.
double Nudged(double x, int ulps) {
    for (; ulps > 0; --ulps) {
        x = std::nextafter(x, INFINITY);
    }
    for (; ulps < 0; ++ulps) {
        x = std::nextafter(x, -INFINITY);
    }
    return x;
}

Point Nudged(Point p, std::mt19937& random) {
    std::uniform_int_distribution<int> ulps(-3, 3);
    return {Nudged(p.X, ulps(random)), Nudged(p.Y, ulps(random))};
}

// Four points: a, b and c for the orientation, all four for the circle.
using Quad = std::array<Point, 4>;

struct Family {
    std::string Name;
    std::function<Quad(std::mt19937&)> Make;
};

Point Uniform(std::mt19937& random, double from, double to) {
    std::uniform_real_distribution<double> at(from, to);
    return {at(random), at(random)};
}

// c and d on the line through a and b, or past its ends, each a few units in the last place off.
Quad NearALine(std::mt19937& random, double from, double to) {
    std::uniform_real_distribution<double> share(-1, 2);
    const Point a = Uniform(random, from, to);
    const Point b = Uniform(random, from, to);
    const auto along = [&] {
        const double t = share(random);
        return Nudged(Point{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}, random);
    };
    return {a, b, along(), along()};
}

// Four points of one circle, each a few units in the last place off.
Quad NearACircle(std::mt19937& random, double centre, double radius) {
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    const auto on = [&] {
        const double t = angle(random);
        return Nudged(Point{centre + radius * std::cos(t), centre + radius * std::sin(t)}, random);
    };
    return {on(), on(), on(), on()};
}

const std::vector<Family>& Families() {
    static const std::vector<Family> families{
        {"random",
         [](std::mt19937& r) {
             return Quad{Uniform(r, -1, 1), Uniform(r, -1, 1), Uniform(r, -1, 1),
                         Uniform(r, -1, 1)};
         }},
        {"small integers, often exactly on a line or circle",
         [](std::mt19937& r) {
             std::uniform_int_distribution<int> at(-2, 2);
             const auto p = [&] { return Point{double(at(r)), double(at(r))}; };
             return Quad{p(), p(), p(), p()};
         }},
        {"near a line", [](std::mt19937& r) { return NearALine(r, 0, 1); }},
        {"near a line far from the origin",
         [](std::mt19937& r) { return NearALine(r, 1e6, 1e6 + 1); }},
        {"near a line, coordinates up to 1e30",
         [](std::mt19937& r) { return NearALine(r, -1e30, 1e30); }},
        {"near a circle", [](std::mt19937& r) { return NearACircle(r, 0, 1); }},
        {"near a circle far from the origin",
         [](std::mt19937& r) { return NearACircle(r, 3e5, 0.5); }},
        // Kettner, Mehlhorn, Pion, Schirra and Yap's example: a few units in the last place off
        // (0.5, 0.5) on the diagonal through (12, 12) and (24, 24).
        {"units in the last place round a point of a line",
         [](std::mt19937& r) {
             std::uniform_int_distribution<int> ulps(0, 255);
             const double u = std::ldexp(1.0, -53);
             const Point p{0.5 + ulps(r) * u, 0.5 + ulps(r) * u};
             return Quad{p, {12, 12}, {24, 24}, {0.5 + ulps(r) * u, 0.5 + ulps(r) * u}};
         }},
        // Exactly on a line through the origin but for the nudged c, many orders of magnitude
        // nearer the origin than the others: the differences are rounded, and to first order in
        // their rounding errors the determinants are still too near 0 to tell.
        {"near a line, one point far smaller",
         [](std::mt19937& r) {
             std::uniform_real_distribution<double> at(-1, 1);
             std::uniform_int_distribution<int> exponent(-60, -10);
             const auto on = [](double t) { return Point{t, 2 * t}; };
             const Point c = Nudged(on(std::ldexp(at(r), exponent(r))), r);
             return Quad{on(at(r)), on(at(r)), c, on(at(r))};
         }},
        {"a few units in the last place apart",
         [](std::mt19937& r) {
             const Point base = Uniform(r, -10, 10);
             return Quad{Nudged(base, r), Nudged(base, r), Nudged(base, r), Nudged(base, r)};
         }},
    };
    return families;
}

TEST(ExactPredicates, SignsAgreeWithRationalArithmetic) {
    std::mt19937 random(2024);
    for (const Family& family : Families()) {
        int orientationWrong = 0;
        int circleWrong = 0;
        for (int i = 0; i < 4000; ++i) {
            const auto [a, b, c, d] = family.Make(random);
            orientationWrong += Sign(Orientation(a, b, c)) != RationalOrientation(a, b, c).sign();
            circleWrong += Sign(InCircle(a, b, c, d)) != RationalInCircle(a, b, c, d).sign();
        }
        EXPECT_EQ(orientationWrong, 0) << family.Name;
        EXPECT_EQ(circleWrong, 0) << family.Name;
    }
}

} // namespace

} // namespace layout
