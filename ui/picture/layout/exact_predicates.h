#pragma once

#include "layout_types.h"

namespace layout {

// Orientation and in-circle tests whose signs are always right, however near the points come to
// a line or a circle: plain arithmetic where it is clearly right, exact arithmetic on sums of
// doubles where it is not. Exact for coordinates whose products neither overflow nor underflow.
// The magnitudes are those of the determinants, approximately.

// Positive when a, b and c turn counter-clockwise (c left of the way from a to b, in the plane's
// own x and y), negative when clockwise, 0 when they lie on a line.
double Orientation(Point a, Point b, Point c);

// Positive when d lies inside the circle through the counter-clockwise a, b and c, negative
// outside it, 0 on it.
double InCircle(Point a, Point b, Point c, Point d);

} // namespace layout
