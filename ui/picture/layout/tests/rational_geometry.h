#pragma once

#include "ui/picture/layout/layout_types.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace layout {

// Exact rational arithmetic on the doubles of points, to check the layout's geometry against.

using Rational = boost::multiprecision::cpp_rational;

// The double's value, exactly.
Rational RationalOf(double x);

// Twice the signed area of a, b, c: positive when they turn counter-clockwise.
Rational RationalOrientation(Point a, Point b, Point c);

// Positive when d lies inside the circle through the counter-clockwise a, b and c.
Rational RationalInCircle(Point a, Point b, Point c, Point d);

} // namespace layout
