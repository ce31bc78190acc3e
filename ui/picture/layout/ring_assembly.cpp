// Directed edges of pieces joined into the rings round their union.
#include "ring_assembly.h"

#include "edge_keys.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

namespace layout {

std::vector<std::vector<int>> JoinRings(const std::vector<std::pair<int, int>>& edges,
                                        const std::vector<Point>& p) {
    std::unordered_map<std::uint64_t, int> count;
    for (const auto& [a, b] : edges) {
        if (auto back = count.find(EdgeKey(b, a)); back != count.end() && back->second > 0) {
            --back->second;
        } else {
            ++count[EdgeKey(a, b)];
        }
    }
    std::vector<std::vector<int>> out(p.size());
    std::vector<int> starts;
    for (const auto& [a, b] : edges) {
        for (int& n = count[EdgeKey(a, b)]; n > 0; --n) {
            out[a].push_back(b);
            starts.push_back(a);
        }
    }
    // How far clockwise the way on lies from the way back: the least is the edge that bounds,
    // with the edge in, the same corner of the inside.
    const auto clockwise = [&](int from, int at, int to) {
        const double backX = p[from].X - p[at].X;
        const double backY = p[from].Y - p[at].Y;
        const double aheadX = p[to].X - p[at].X;
        const double aheadY = p[to].Y - p[at].Y;
        double ccw = std::atan2(backX * aheadY - backY * aheadX, backX * aheadX + backY * aheadY);
        if (ccw <= 0) {
            ccw += 2 * std::numbers::pi;
        }
        return 2 * std::numbers::pi - ccw;
    };
    std::vector<std::vector<int>> rings;
    for (const int start : starts) {
        if (out[start].empty()) {
            continue;
        }
        const int first = out[start].back();
        out[start].pop_back();
        std::vector<int> ring{start};
        int from = start;
        int at = first;
        for (;;) {
            std::vector<int>& next = out[at];
            int best = -1;
            double bestTurn = 1e9;
            for (std::size_t k = 0; k < next.size(); ++k) {
                if (const double turn = clockwise(from, at, next[k]); turn < bestTurn) {
                    bestTurn = turn;
                    best = static_cast<int>(k);
                }
            }
            // Back at the start, closing the ring is one of the ways on.
            if (at == start && clockwise(from, at, first) <= bestTurn) {
                break;
            }
            if (best < 0 || ring.size() > edges.size()) {
                return {};
            }
            ring.push_back(at);
            from = at;
            at = next[best];
            next.erase(next.begin() + best);
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

double SignedArea(const std::vector<int>& ring, const std::vector<Point>& p) {
    double area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point a = p[ring[i]];
        const Point b = p[ring[(i + 1) % ring.size()]];
        area += a.X * b.Y - b.X * a.Y;
    }
    return area / 2;
}

} // namespace layout
