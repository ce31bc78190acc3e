// Adaptive exact predicates after Shewchuk's "Adaptive Precision Floating-Point Arithmetic and
// Fast Robust Geometric Predicates" (1997): each stage's result is kept when it is larger than
// that stage's error bound, else the next, more exact stage is worked out.
#include "exact_predicates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace layout {

namespace {

// Half a unit in the last place of 1, and the factor that splits a double into two halves.
constexpr double Epsilon = 0x1p-53;
constexpr double Splitter = 0x1p27 + 1;
// The error bounds of the paper's stages, as shares of the sum of the terms' magnitudes.
constexpr double ResultBound = (3 + 8 * Epsilon) * Epsilon;
constexpr double OrientationBoundB = (2 + 12 * Epsilon) * Epsilon;
constexpr double OrientationBoundC = (9 + 64 * Epsilon) * Epsilon * Epsilon;
constexpr double CircleBoundA = (10 + 96 * Epsilon) * Epsilon;
constexpr double CircleBoundB = (4 + 48 * Epsilon) * Epsilon;
constexpr double CircleBoundC = (44 + 576 * Epsilon) * Epsilon * Epsilon;

// A number held exactly as the sum of doubles that do not overlap, smallest first, without
// zeros but for the number 0 itself.
template <std::size_t N> struct Expansion {
    std::array<double, N> Terms{};
    std::size_t Size = 0;

    void Push(double term) { Terms[Size++] = term; }
    double Estimate() const {
        double sum = 0;
        for (std::size_t i = 0; i < Size; ++i) {
            sum += Terms[i];
        }
        return sum;
    }
    // The largest term, which has the sign of the whole.
    double Leading() const { return Terms[Size - 1]; }
};

// A rounded result and its rounding error, which add up to the exact result.
struct Exact {
    double Rounded;
    double Error;
};

Exact TwoSum(double a, double b) {
    const double x = a + b;
    const double bPart = x - a;
    const double aPart = x - bPart;
    return {x, (a - aPart) + (b - bPart)};
}

// The error of x = a - b as rounded.
double DifferenceError(double a, double b, double x) {
    const double bPart = a - x;
    const double aPart = x + bPart;
    return (a - aPart) + (bPart - b);
}

Exact TwoDifference(double a, double b) {
    const double x = a - b;
    return {x, DifferenceError(a, b, x)};
}

// a as the sum of two halves of at most 26 significant bits each, whose products are exact.
Exact Halves(double a) {
    const double c = Splitter * a;
    const double high = c - (c - a);
    return {high, a - high};
}

// The error of x = a * b as rounded.
double ProductError(double a, double b, double x) {
    const auto [aHigh, aLow] = Halves(a);
    const auto [bHigh, bLow] = Halves(b);
    const double rest = ((x - aHigh * bHigh) - aLow * bHigh) - aHigh * bLow;
    return aLow * bLow - rest;
}

Exact TwoProduct(double a, double b) {
    const double x = a * b;
    return {x, ProductError(a, b, x)};
}

Expansion<2> ExpansionOf(Exact e) {
    Expansion<2> out;
    if (e.Error != 0) {
        out.Push(e.Error);
    }
    out.Push(e.Rounded);
    return out;
}

template <std::size_t N> Expansion<N> Negated(Expansion<N> e) {
    for (std::size_t i = 0; i < e.Size; ++i) {
        e.Terms[i] = -e.Terms[i];
    }
    return e;
}

// The paper's fast expansion sum with zeros dropped: the terms of both, merged smallest first,
// added up one by one, each rounding error kept as a term. Out: room for the result.
template <std::size_t Out, std::size_t N, std::size_t M>
Expansion<Out> SumWithin(const Expansion<N>& e, const Expansion<M>& f) {
    std::size_t i = 0;
    std::size_t j = 0;
    const auto smaller = [&] {
        const bool fromE =
            j == f.Size || (i < e.Size && std::abs(e.Terms[i]) <= std::abs(f.Terms[j]));
        return fromE ? e.Terms[i++] : f.Terms[j++];
    };
    Expansion<Out> h;
    double q = smaller();
    while (i < e.Size || j < f.Size) {
        const auto [sum, error] = TwoSum(q, smaller());
        if (error != 0) {
            h.Push(error);
        }
        q = sum;
    }
    if (q != 0 || h.Size == 0) {
        h.Push(q);
    }
    return h;
}

template <std::size_t N, std::size_t M>
Expansion<N + M> Sum(const Expansion<N>& e, const Expansion<M>& f) {
    return SumWithin<N + M>(e, f);
}

template <std::size_t N, std::size_t M>
Expansion<N + M> Difference(const Expansion<N>& e, const Expansion<M>& f) {
    return Sum(e, Negated(f));
}

// The paper's scale expansion with zeros dropped: e times b.
template <std::size_t N> Expansion<2 * N> Scaled(const Expansion<N>& e, double b) {
    Expansion<2 * N> h;
    const auto keep = [&](double term) {
        if (term != 0) {
            h.Push(term);
        }
    };
    auto [q, low] = TwoProduct(e.Terms[0], b);
    keep(low);
    for (std::size_t i = 1; i < e.Size; ++i) {
        const auto [high, error] = TwoProduct(e.Terms[i], b);
        const auto [sum, sumError] = TwoSum(q, error);
        keep(sumError);
        const auto [next, nextError] = TwoSum(high, sum);
        keep(nextError);
        q = next;
    }
    if (q != 0 || h.Size == 0) {
        h.Push(q);
    }
    return h;
}

// e times f, as the sum of e scaled by each term of f.
template <std::size_t N, std::size_t M>
Expansion<2 * N * M> Product(const Expansion<N>& e, const Expansion<M>& f) {
    const Expansion<2 * N> first = Scaled(e, f.Terms[0]);
    Expansion<2 * N * M> h;
    std::copy_n(first.Terms.begin(), first.Size, h.Terms.begin());
    h.Size = first.Size;
    for (std::size_t i = 1; i < f.Size; ++i) {
        h = SumWithin<2 * N * M>(h, Scaled(e, f.Terms[i]));
    }
    return h;
}

// a - b exactly.
Expansion<2> Apart(double a, double b) {
    return ExpansionOf(TwoDifference(a, b));
}

// x1 * y2 - y1 * x2 exactly, of doubles.
Expansion<4> CrossOf(double x1, double y1, double x2, double y2) {
    return Difference(ExpansionOf(TwoProduct(x1, y2)), ExpansionOf(TwoProduct(y1, x2)));
}

// x1 * y2 - y1 * x2 exactly, of exact differences.
Expansion<16> CrossOf(const Expansion<2>& x1, const Expansion<2>& y1, const Expansion<2>& x2,
                      const Expansion<2>& y2) {
    return Difference(Product(x1, y2), Product(y1, x2));
}

double OrientationExactly(Point a, Point b, Point c) {
    return CrossOf(Apart(a.X, c.X), Apart(a.Y, c.Y), Apart(b.X, c.X), Apart(b.Y, c.Y)).Leading();
}

// A point less another, rounded, with the roundings' errors.
struct Offset {
    double X;
    double Y;
    double XError;
    double YError;

    bool Exact() const { return XError == 0 && YError == 0; }
};

Offset OffsetOf(Point p, Point from) {
    const double x = p.X - from.X;
    const double y = p.Y - from.Y;
    return {x, y, DifferenceError(p.X, from.X, x), DifferenceError(p.Y, from.Y, y)};
}

// The first-order effect of the offsets' errors on the cross product of p and q.
double CrossError(const Offset& p, const Offset& q) {
    return (p.X * q.YError + q.Y * p.XError) - (p.Y * q.XError + q.X * p.YError);
}

} // namespace

// The stages after the first: the products of the rounded differences exactly, then with the
// differences' rounding errors to first order, then everything exactly.
double OrientationAdapting(Point a, Point b, Point c, double magnitude) {
    const Offset ac = OffsetOf(a, c);
    const Offset bc = OffsetOf(b, c);
    double det = CrossOf(ac.X, ac.Y, bc.X, bc.Y).Estimate();
    if (std::abs(det) >= OrientationBoundB * magnitude || (ac.Exact() && bc.Exact())) {
        return det;
    }
    const double bound = OrientationBoundC * magnitude + ResultBound * std::abs(det);
    det += CrossError(ac, bc);
    if (std::abs(det) >= bound) {
        return det;
    }
    return OrientationExactly(a, b, c);
}

namespace {

// ax² + ay² exactly, of exact differences.
Expansion<16> LiftOf(const Expansion<2>& x, const Expansion<2>& y) {
    return Sum(Product(x, x), Product(y, y));
}

double InCircleExactly(Point a, Point b, Point c, Point d) {
    const Expansion<2> ax = Apart(a.X, d.X);
    const Expansion<2> ay = Apart(a.Y, d.Y);
    const Expansion<2> bx = Apart(b.X, d.X);
    const Expansion<2> by = Apart(b.Y, d.Y);
    const Expansion<2> cx = Apart(c.X, d.X);
    const Expansion<2> cy = Apart(c.Y, d.Y);
    const auto aTerm = Product(LiftOf(ax, ay), CrossOf(bx, by, cx, cy));
    const auto bTerm = Product(LiftOf(bx, by), CrossOf(cx, cy, ax, ay));
    const auto cTerm = Product(LiftOf(cx, cy), CrossOf(ax, ay, bx, by));
    return Sum(Sum(aTerm, bTerm), cTerm).Leading();
}

// The lift of (x, y) times a cross product, exactly, of doubles.
Expansion<32> LiftedExactly(double x, double y, const Expansion<4>& cross) {
    return Sum(Scaled(Scaled(cross, x), x), Scaled(Scaled(cross, y), y));
}

// The first-order effect of the offsets' errors on one of the three terms: the lift of p times
// the cross product of q and r.
double FirstOrder(const Offset& p, const Offset& q, const Offset& r) {
    return (p.X * p.X + p.Y * p.Y) * CrossError(q, r) +
           2 * (p.X * p.XError + p.Y * p.YError) * (q.X * r.Y - q.Y * r.X);
}

double InCircleAdapting(Point a, Point b, Point c, Point d, double permanent) {
    const Offset ad = OffsetOf(a, d);
    const Offset bd = OffsetOf(b, d);
    const Offset cd = OffsetOf(c, d);
    const auto aTerm = LiftedExactly(ad.X, ad.Y, CrossOf(bd.X, bd.Y, cd.X, cd.Y));
    const auto bTerm = LiftedExactly(bd.X, bd.Y, CrossOf(cd.X, cd.Y, ad.X, ad.Y));
    const auto cTerm = LiftedExactly(cd.X, cd.Y, CrossOf(ad.X, ad.Y, bd.X, bd.Y));
    double det = Sum(Sum(aTerm, bTerm), cTerm).Estimate();
    if (std::abs(det) >= CircleBoundB * permanent || (ad.Exact() && bd.Exact() && cd.Exact())) {
        return det;
    }
    const double bound = CircleBoundC * permanent + ResultBound * std::abs(det);
    det += FirstOrder(ad, bd, cd) + FirstOrder(bd, cd, ad) + FirstOrder(cd, ad, bd);
    if (std::abs(det) >= bound) {
        return det;
    }
    return InCircleExactly(a, b, c, d);
}

} // namespace

double InCircle(Point a, Point b, Point c, Point d) {
    const double adx = a.X - d.X;
    const double bdx = b.X - d.X;
    const double cdx = c.X - d.X;
    const double ady = a.Y - d.Y;
    const double bdy = b.Y - d.Y;
    const double cdy = c.Y - d.Y;
    const double bc = bdx * cdy - cdx * bdy;
    const double ca = cdx * ady - adx * cdy;
    const double ab = adx * bdy - bdx * ady;
    const double aLift = adx * adx + ady * ady;
    const double bLift = bdx * bdx + bdy * bdy;
    const double cLift = cdx * cdx + cdy * cdy;
    const double det = aLift * bc + bLift * ca + cLift * ab;
    const double permanent = (std::abs(bdx * cdy) + std::abs(cdx * bdy)) * aLift +
                             (std::abs(cdx * ady) + std::abs(adx * cdy)) * bLift +
                             (std::abs(adx * bdy) + std::abs(bdx * ady)) * cLift;
    if (std::abs(det) > CircleBoundA * permanent) {
        return det;
    }
    return InCircleAdapting(a, b, c, d, permanent);
}

} // namespace layout
