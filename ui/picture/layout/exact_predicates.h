#pragma once

#include "layout_types.h"

#include <cmath>

namespace layout {

// Orientation and in-circle tests whose signs are always right, however near the points come to
// a line or a circle: plain arithmetic where it is clearly right, exact arithmetic on sums of
// doubles where it is not. Exact for coordinates whose products neither overflow nor underflow.
// The magnitudes are those of the determinants, approximately.

// The stages after the first of Orientation, for when the plain determinant is too near 0.
double OrientationAdapting(Point a, Point b, Point c, double magnitude);

// Positive when a, b and c turn counter-clockwise (c left of the way from a to b, in the plane's
// own x and y), negative when clockwise, 0 when they lie on a line. Its first stage inline: the
// countries' checks call it in their innermost loops.
inline double Orientation(Point a, Point b, Point c) {
    // The first stage's error bound, (3 + 16e)e for e half a unit in the last place of 1.
    constexpr double Bound = (3 + 16 * 0x1p-53) * 0x1p-53;
    const double left = (a.X - c.X) * (b.Y - c.Y);
    const double right = (a.Y - c.Y) * (b.X - c.X);
    const double det = left - right;
    const double magnitude = std::abs(left) + std::abs(right);
    return std::abs(det) >= Bound * magnitude ? det : OrientationAdapting(a, b, c, magnitude);
}

// Positive when d lies inside the circle through the counter-clockwise a, b and c, negative
// outside it, 0 on it.
double InCircle(Point a, Point b, Point c, Point d);

} // namespace layout
