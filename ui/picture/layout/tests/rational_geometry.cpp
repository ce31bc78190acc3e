// Orientation and in-circle determinants in rationals, from the doubles' own bits.
#include "rational_geometry.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace layout {

// frexp splits x into a fraction in [0.5, 1) and a power of two. Scaling the fraction by 2^53
// gives an integer that fits the 53-bit significand exactly. The power left over then multiplies
// or divides that integer with no rounding. For example, 3 gives 0.75 and 2, then 3·2^51 and −51,
// and so 3·2^51 / 2^51 = 3. Zero gives 0.
Rational RationalOf(double x) {
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    Rational r = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const boost::multiprecision::cpp_int power = boost::multiprecision::cpp_int(1)
                                                 << std::abs(exponent);
    return exponent >= 0 ? Rational(r * power) : Rational(r / power);
}

// Moving c to the origin leaves the 2×2 cross product of a−c and b−c, with every step exact. For
// example, (0,0), (1,0), (0,1) gives 0·(−1) − (−1)·1 = 1, twice the triangle's area.
Rational RationalOrientation(Point a, Point b, Point c) {
    const Rational acx = RationalOf(a.X) - RationalOf(c.X);
    const Rational acy = RationalOf(a.Y) - RationalOf(c.Y);
    const Rational bcx = RationalOf(b.X) - RationalOf(c.X);
    const Rational bcy = RationalOf(b.Y) - RationalOf(c.Y);
    return acx * bcy - acy * bcx;
}

// The points are lifted onto the paraboloid relative to d. Each row is x, y, x²+y², and the result
// is that 3×3 determinant, expanded along a's row.
Rational RationalInCircle(Point a, Point b, Point c, Point d) {
    const Rational dx = RationalOf(d.X);
    const Rational dy = RationalOf(d.Y);
    const auto row = [&](Point p) {
        const Rational x = RationalOf(p.X) - dx;
        const Rational y = RationalOf(p.Y) - dy;
        return std::array<Rational, 3>{x, y, x * x + y * y};
    };
    const auto [ax, ay, al] = row(a);
    const auto [bx, by, bl] = row(b);
    const auto [cx, cy, cl] = row(c);
    return ax * (by * cl - bl * cy) - ay * (bx * cl - bl * cx) + al * (bx * cy - by * cx);
}

} // namespace layout
