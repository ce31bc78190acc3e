// Meeting points moved apart so that a pinched region encloses what lay between.
#include "enclave_parting.h"

#include "plane_geometry.h"

#include <numbers>

namespace layout {

namespace {

// Tries at placing a moved meeting point, each nearer the old one than the last.
constexpr int Tries = 40;
// The first try this share of the way to the nearest of the legs' last points or the room.
constexpr double FirstReach = 0.3;

struct Meeting {
    int At = 0;
    std::vector<int> Legs;
    // The label of the corner after each leg, going round.
    std::vector<int> Labels;
    // The corner that stays here.
    int Root = 0;
};

// The corner inside the fewest of the runs between two corners of one label, each run taken
// the shorter way round: a corner of the face's own round, not of what hangs into it.
int RootCorner(const std::vector<int>& labels) {
    const int n = static_cast<int>(labels.size());
    std::vector<int> inside(n, 0);
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (labels[a] == labels[b]) {
                const bool forwards = b - a <= n - (b - a);
                for (int w = 0; w < n; ++w) {
                    const bool within = w > a && w < b;
                    inside[w] += (within == forwards) && w != a && w != b ? 1 : 0;
                }
            }
        }
    }
    return static_cast<int>(std::min_element(inside.begin(), inside.end()) - inside.begin());
}

} // namespace

bool PartEnclaves(int meeting, const std::vector<int>& labels,
                  const std::vector<std::pair<int, int>>& room, double clearance,
                  std::vector<Point>& points, std::vector<std::vector<int>>& legs,
                  std::unordered_map<int, int>& movedFrom,
                  std::vector<std::pair<int, int>>& links) {
    Meeting first{meeting, std::vector<int>(labels.size()), labels, RootCorner(labels)};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        first.Legs[k] = static_cast<int>(k);
    }
    const auto arrival = [&](int leg) { return legs[leg][legs[leg].size() - 2]; };
    std::vector<Meeting> stack{std::move(first)};
    while (!stack.empty()) {
        Meeting m = std::move(stack.back());
        stack.pop_back();
        const int n = static_cast<int>(m.Legs.size());
        const auto between = [&](int from, int to, int w) { // strictly, going forwards
            return (w - from + n) % n > 0 && (w - from + n) % n < (to - from + n) % n;
        };
        int from = -1;
        int span = 0;
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                if (m.Labels[a] != m.Labels[b]) {
                    continue;
                }
                // The side away from the root; if the root is one of the two, the side after it,
                // so that it stays as their corners joined.
                const int side = between(a, b, m.Root) ? b : between(b, a, m.Root) ? a : m.Root;
                const int size = side == a ? b - a : n - (b - a);
                if (size > span) {
                    span = size;
                    from = side;
                }
            }
        }
        if (from < 0) {
            continue;
        }
        // The second corner of the two becomes the moved point's root; the first, joined to it
        // round the moved point, stays.
        Meeting moved{-1, {}, {}, span - 1};
        Meeting kept{m.At, {}, {}, n - span - 1};
        for (int s = 1; s <= n; ++s) {
            const int i = (from + s) % n;
            Meeting& to = s <= span ? moved : kept;
            if (i == m.Root && s > span) {
                kept.Root = static_cast<int>(kept.Legs.size());
            }
            to.Legs.push_back(m.Legs[i]);
            to.Labels.push_back(m.Labels[i]);
        }
        // Towards the middle of the moved legs, no farther than a share of the way to anything.
        const Point at = points[m.At];
        const Point a = points[arrival(moved.Legs.front())];
        const Point b = points[arrival(moved.Legs.back())];
        const double start = std::atan2(a.Y - at.Y, a.X - at.X);
        double sweep = std::atan2(b.Y - at.Y, b.X - at.X) - start;
        while (sweep <= 0) {
            sweep += 2 * std::numbers::pi;
        }
        const double towards = start + sweep / 2;
        double reach = 1e300;
        for (const int leg : m.Legs) {
            reach = std::min(reach, Distance(points[arrival(leg)], at));
        }
        for (const auto& [u, w] : room) {
            reach = std::min(reach, DistanceToSegment(at, points[u], points[w]));
        }
        // Every last stretch of a leg that stays, and every step between meeting points.
        std::vector<std::pair<int, int>> fixed = links;
        for (std::size_t leg = 0; leg < legs.size(); ++leg) {
            if (std::find(moved.Legs.begin(), moved.Legs.end(), leg) == moved.Legs.end()) {
                fixed.push_back({arrival(static_cast<int>(leg)), legs[leg].back()});
            }
        }
        std::vector<int> made{m.At};
        for (const int leg : moved.Legs) {
            made.push_back(arrival(leg));
        }
        reach *= FirstReach;
        Point nudged;
        bool placed = false;
        for (int attempt = 0; attempt < Tries && !placed; ++attempt, reach /= 2) {
            nudged = {at.X + reach * std::cos(towards), at.Y + reach * std::sin(towards)};
            placed = true;
            for (const int u : made) {
                for (const auto& [x, y] : fixed) {
                    if (u != x && u != y &&
                        SegmentsApart(points[u], nudged, points[x], points[y]) < clearance) {
                        placed = false;
                    }
                }
            }
        }
        if (!placed) {
            return false;
        }
        points.push_back(nudged);
        moved.At = static_cast<int>(points.size()) - 1;
        movedFrom[moved.At] = m.At;
        links.push_back({m.At, moved.At});
        for (const int leg : moved.Legs) {
            legs[leg].back() = moved.At;
        }
        stack.push_back(std::move(moved));
        stack.push_back(std::move(kept));
    }
    return true;
}

} // namespace layout
