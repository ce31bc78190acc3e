#pragma once

#include "exact_predicates.h"
#include "layout_types.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace layout {

// The small pieces of plane geometry the countries are cut and checked with.

// The box round points: empty, of negative size, until one is added.
struct Bounds {
    double Left = std::numeric_limits<double>::infinity();
    double Right = -std::numeric_limits<double>::infinity();
    double Top = std::numeric_limits<double>::infinity();
    double Bottom = -std::numeric_limits<double>::infinity();

    void Add(Point p) {
        Left = std::min(Left, p.X);
        Right = std::max(Right, p.X);
        Top = std::min(Top, p.Y);
        Bottom = std::max(Bottom, p.Y);
    }
    double Width() const { return Right - Left; }
    double Height() const { return Bottom - Top; }
    Point Middle() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
};

template <typename Points> Bounds BoundsOf(const Points& points) {
    Bounds bounds;
    for (const Point& p : points) {
        bounds.Add(p);
    }
    return bounds;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the way from o
// to a.
inline double Cross(Point o, Point a, Point b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// Not std::hypot, whose care against overflow, far beyond any drawing's size, costs several
// times as much: distances are most of the work of cutting and checking the countries.
inline double Distance(Point a, Point b) {
    const double dx = a.X - b.X;
    const double dy = a.Y - b.Y;
    return std::sqrt(dx * dx + dy * dy);
}

// The point the share t of the way from a to b.
inline Point Between(Point a, Point b, double t) {
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

inline double DistanceToSegment(Point q, Point a, Point b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((q.X - a.X) * dx + (q.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0;
    return Distance(q, {a.X + t * dx, a.Y + t * dy});
}

// Whether the segments cross at a point inside both, decided exactly: segments that only touch
// or run along each other do not.
inline bool SegmentsCross(Point a, Point b, Point c, Point d) {
    const auto sign = [](double x) { return (x > 0) - (x < 0); };
    return sign(Orientation(a, b, c)) * sign(Orientation(a, b, d)) < 0 &&
           sign(Orientation(c, d, a)) * sign(Orientation(c, d, b)) < 0;
}

// How far apart two segments are: 0 if they cross.
inline double SegmentsApart(Point a, Point b, Point c, Point d) {
    if (SegmentsCross(a, b, c, d)) {
        return 0;
    }
    return std::min({DistanceToSegment(a, c, d), DistanceToSegment(b, c, d),
                     DistanceToSegment(c, a, b), DistanceToSegment(d, a, b)});
}

// The median length of the lines as drawn, 1 without lines.
inline double MiddleLength(const Positions& at, const std::vector<Line>& lines) {
    std::vector<double> lengths;
    for (const Line& line : lines) {
        lengths.push_back(Distance(at[line.A], at[line.B]));
    }
    if (lengths.empty()) {
        return 1;
    }
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

} // namespace layout
