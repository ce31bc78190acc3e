// The ring round an island's drawing that closes off its sea.
#include "sea_ring.h"

#include "plane_geometry.h"

#include <numbers>
#include <numeric>

namespace layout {

namespace {

// The convex hull, counter-clockwise, without points along its sides.
std::vector<int> Hull(const Positions& at) {
    std::vector<int> order(at.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return at[a].X != at[b].X ? at[a].X < at[b].X : at[a].Y < at[b].Y;
    });
    std::vector<int> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t floor = hull.size();
        for (const int v : order) {
            while (hull.size() >= floor + 2 &&
                   Cross(at[hull[hull.size() - 2]], at[hull.back()], at[v]) <= 0) {
                hull.pop_back();
            }
            hull.push_back(v);
        }
        hull.pop_back();
        std::reverse(order.begin(), order.end());
    }
    return hull;
}

} // namespace

std::vector<Point> SeaRing(const Positions& at, double reach, double step, int mostPoints) {
    const std::vector<int> hull = Hull(at);
    const int h = static_cast<int>(hull.size());
    double around = 2 * std::numbers::pi * reach;
    for (int i = 0; i < h; ++i) {
        around += Distance(at[hull[i]], at[hull[(i + 1) % h]]);
    }
    step = std::max(step, around / mostPoints);
    const auto outward = [](Point a, Point b) {
        const double length = Distance(a, b);
        return Point{(b.Y - a.Y) / length, -(b.X - a.X) / length};
    };
    std::vector<Point> ring;
    const auto add = [&](Point p) {
        if (ring.empty() || Distance(ring.back(), p) > 1e-6 * step) {
            ring.push_back(p);
        }
    };
    // Round each corner, from the outward normal of the side before it to that of the side
    // after; along each side, points on a line; a hull of two points is a side each way.
    for (int i = 0; i < h; ++i) {
        const Point p = at[hull[i]];
        const Point next = at[hull[(i + 1) % h]];
        const Point in = outward(at[hull[(i + h - 1) % h]], p);
        const Point out = outward(p, next);
        const double from = std::atan2(in.Y, in.X);
        double sweep = std::atan2(out.Y, out.X) - from;
        while (sweep <= 0) {
            sweep += 2 * std::numbers::pi;
        }
        const int arcSteps = std::max(1, static_cast<int>(std::ceil(sweep * reach / step)));
        for (int s = 0; s <= arcSteps; ++s) {
            const double angle = from + sweep * s / arcSteps;
            add({p.X + reach * std::cos(angle), p.Y + reach * std::sin(angle)});
        }
        const int parts = std::max(1, static_cast<int>(std::lround(Distance(p, next) / step)));
        for (int s = 1; s < parts; ++s) {
            const Point q = Between(p, next, static_cast<double>(s) / parts);
            add({q.X + reach * out.X, q.Y + reach * out.Y});
        }
    }
    if (ring.size() > 1 && Distance(ring.front(), ring.back()) <= 1e-6 * step) {
        ring.pop_back();
    }
    return ring;
}

} // namespace layout
