// A constrained Delaunay triangulation: points inserted with flips, each found by a walk, then
// the lines forced in by flipping the edges they cross.
#include "plane_triangulation.h"

#include "exact_predicates.h"
#include "plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_set>

namespace layout {

namespace {

// Flips allowed for each edge a line crosses, a guard against flipping for ever while forcing
// the line in.
constexpr int FlipsPerEdge = 200;

int Sign(double x) {
    return (x > 0) - (x < 0);
}

// Whether q, on the line through a and b, lies on the way from a towards b.
bool Ahead(Point a, Point b, Point q) {
    return (q.X - a.X) * (b.X - a.X) + (q.Y - a.Y) * (b.Y - a.Y) > 0;
}

// The point's place along a Hilbert curve through a grid of 2^16 by 2^16 cells over the box.
std::uint64_t HilbertPlace(Point p, const Bounds& box) {
    constexpr std::uint32_t Cells = 1u << 16;
    const auto cell = [&](double at, double from, double size) {
        const double share = size > 0 ? (at - from) / size : 0;
        return std::min(Cells - 1, static_cast<std::uint32_t>(share * Cells));
    };
    std::uint32_t x = cell(p.X, box.Left, box.Width());
    std::uint32_t y = cell(p.Y, box.Top, box.Height());
    std::uint64_t place = 0;
    for (std::uint32_t half = Cells / 2; half > 0; half /= 2) {
        const std::uint32_t right = (x & half) > 0 ? 1 : 0;
        const std::uint32_t up = (y & half) > 0 ? 1 : 0;
        place += static_cast<std::uint64_t>(half) * half * ((3 * right) ^ up);
        if (up == 0) {
            if (right == 1) {
                x = Cells - 1 - x;
                y = Cells - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return place;
}

// The points in the order of a Hilbert curve through them: each near the one before, so that
// the walk to it is short.
std::vector<int> InsertionOrder(const std::vector<Point>& points, const Bounds& box) {
    std::vector<std::pair<std::uint64_t, int>> placed;
    for (int v = 0; v < static_cast<int>(points.size()); ++v) {
        placed.push_back({HilbertPlace(points[v], box), v});
    }
    std::sort(placed.begin(), placed.end());
    std::vector<int> order;
    for (const auto& [place, v] : placed) {
        order.push_back(v);
    }
    return order;
}

class Mesh {
public:
    explicit Mesh(std::vector<Point> points) : p_(std::move(points)), corner_(p_.size(), -1) {}

    // Each triangle taken away is replaced at once by ones with all its corners, and the last
    // made is never taken away before the next is made: so corner_ and last_ stay alive.
    void Add(const Triangle& t) {
        last_ = mesh_.Add(t);
        for (const int v : t) {
            corner_[v] = last_;
        }
    }

    bool Fixed(int a, int b) const { return fixed_.count(PairKey(a, b)) > 0; }
    void Fix(int a, int b) { fixed_.insert(PairKey(a, b)); }

    // The edge a-b turned into the other diagonal of its two triangles, if they make a strictly
    // convex quadrilateral. Returns the new diagonal's ends, or nothing.
    std::optional<std::pair<int, int>> Flip(int a, int b) {
        const int left = mesh_.Owner(a, b);
        const int right = mesh_.Owner(b, a);
        if (left < 0 || right < 0) {
            return std::nullopt;
        }
        const int w = mesh_.Third(left, a, b);
        const int x = mesh_.Third(right, a, b);
        if (Orientation(p_[a], p_[x], p_[w]) <= 0 || Orientation(p_[x], p_[b], p_[w]) <= 0) {
            return std::nullopt;
        }
        mesh_.Remove(left);
        mesh_.Remove(right);
        Add({a, x, w});
        Add({x, b, w});
        return std::pair{w, x};
    }

    // Flips edges that fail the empty-circle test, from the given ones outwards. Each flip makes
    // the triangulation nearer Delaunay's, so the flips come to an end.
    void Legalise(std::vector<std::pair<int, int>> edges) {
        while (!edges.empty()) {
            const auto [a, b] = edges.back();
            edges.pop_back();
            const int left = mesh_.Owner(a, b);
            const int right = mesh_.Owner(b, a);
            if (left < 0 || right < 0 || Fixed(a, b)) {
                continue;
            }
            const int w = mesh_.Third(left, a, b);
            const int x = mesh_.Third(right, a, b);
            if (InCircle(p_[a], p_[b], p_[w], p_[x]) > 0 && Flip(a, b)) {
                edges.insert(edges.end(), {{a, x}, {x, b}, {b, w}, {w, a}});
            }
        }
    }

    // The point put in the triangle it falls in, or on the edge it falls on; false if it falls
    // on a corner, a point already in.
    bool Insert(int v) {
        const Point q = p_[v];
        const int id = mesh_.Locate(p_, q, last_);
        if (id < 0) {
            return false;
        }
        const Triangle t = mesh_[id];
        int onSides = 0;
        int onEdge = 0;
        for (int k = 0; k < 3; ++k) {
            if (Orientation(p_[t[k]], p_[t[(k + 1) % 3]], q) == 0) {
                ++onSides;
                onEdge = k;
            }
        }
        if (onSides > 1) {
            return false;
        }
        if (onSides == 0) {
            mesh_.Remove(id);
            Add({t[0], t[1], v});
            Add({t[1], t[2], v});
            Add({t[2], t[0], v});
            Legalise({{t[0], t[1]}, {t[1], t[2]}, {t[2], t[0]}});
            return true;
        }
        const int a = t[onEdge];
        const int b = t[(onEdge + 1) % 3];
        const int c = t[(onEdge + 2) % 3];
        const int other = mesh_.Owner(b, a);
        if (other < 0) {
            return false;
        }
        const int d = mesh_.Third(other, a, b);
        mesh_.Remove(id);
        mesh_.Remove(other);
        Add({c, a, v});
        Add({b, c, v});
        Add({a, d, v});
        Add({d, b, v});
        Legalise({{c, a}, {b, c}, {a, d}, {d, b}});
        return true;
    }

    // The edges the line from a to b crosses, in order from a, each from its end on the right
    // of the line to its end on the left: found by going round a to the triangle that opens
    // towards b, then walking along the line. Nothing if a point lies on the line's way, or the
    // line crosses one already in.
    std::optional<std::deque<std::pair<int, int>>> Crossed(int a, int b) const {
        const Point pa = p_[a];
        const Point pb = p_[b];
        int right = -1;
        int left = -1;
        for (int id = corner_[a], turns = 0; right < 0; ++turns) {
            const Triangle& t = mesh_[id];
            const int k = static_cast<int>(std::find(t.begin(), t.end(), a) - t.begin());
            const int u = t[(k + 1) % 3];
            const int w = t[(k + 2) % 3];
            const double turnU = Orientation(pa, pb, p_[u]);
            if (turnU == 0 && Ahead(pa, pb, p_[u])) {
                return std::nullopt;
            }
            if (turnU < 0 && Orientation(pa, pb, p_[w]) > 0) {
                right = u;
                left = w;
            }
            id = mesh_.Owner(a, w);
            if (id < 0 || turns > mesh_.Count()) {
                return std::nullopt;
            }
        }
        std::deque<std::pair<int, int>> crossed;
        for (;;) {
            if (Fixed(right, left)) {
                return std::nullopt;
            }
            crossed.push_back({right, left});
            const int beyond = mesh_.Owner(left, right);
            if (beyond < 0) {
                return std::nullopt;
            }
            const int v = mesh_.Third(beyond, left, right);
            if (v == b) {
                return crossed;
            }
            const double turn = Orientation(pa, pb, p_[v]);
            if (turn == 0) {
                return std::nullopt;
            }
            (turn > 0 ? left : right) = v;
        }
    }

    bool Constrain(int a, int b) {
        if (mesh_.Owner(a, b) >= 0 || mesh_.Owner(b, a) >= 0) {
            Fix(a, b);
            return true;
        }
        std::optional<std::deque<std::pair<int, int>>> crossing = Crossed(a, b);
        if (!crossing) {
            return false;
        }
        const Point pa = p_[a];
        const Point pb = p_[b];
        const auto crosses = [&](int u, int v) {
            if (u == a || u == b || v == a || v == b) {
                return false;
            }
            return Sign(Orientation(pa, pb, p_[u])) * Sign(Orientation(pa, pb, p_[v])) < 0 &&
                   Sign(Orientation(p_[u], p_[v], pa)) * Sign(Orientation(p_[u], p_[v], pb)) < 0;
        };
        std::vector<std::pair<int, int>> made;
        int budget = FlipsPerEdge * static_cast<int>(crossing->size() + 4);
        while (!crossing->empty()) {
            if (budget-- <= 0) {
                return false;
            }
            const auto [u, v] = crossing->front();
            crossing->pop_front();
            const auto flipped = Flip(u, v);
            if (!flipped) {
                crossing->push_back({u, v});
            } else if (crosses(flipped->first, flipped->second)) {
                crossing->push_back(*flipped);
            } else {
                made.push_back(*flipped);
            }
        }
        if (mesh_.Owner(a, b) < 0 && mesh_.Owner(b, a) < 0) {
            return false;
        }
        Fix(a, b);
        Legalise(made);
        return true;
    }

    // The triangles not reached from those at the given corners without crossing a fixed edge.
    std::vector<Triangle> Enclosed(int firstFar) const {
        std::vector<bool> outside(mesh_.Count(), false);
        std::vector<int> stack;
        for (int id = 0; id < mesh_.Count(); ++id) {
            if (mesh_.Alive(id) && std::any_of(mesh_[id].begin(), mesh_[id].end(),
                                               [&](int v) { return v >= firstFar; })) {
                outside[id] = true;
                stack.push_back(id);
            }
        }
        while (!stack.empty()) {
            const int id = stack.back();
            stack.pop_back();
            for (int k = 0; k < 3; ++k) {
                const int u = mesh_[id][k];
                const int v = mesh_[id][(k + 1) % 3];
                const int next = mesh_.Owner(v, u);
                if (next >= 0 && !outside[next] && !Fixed(u, v)) {
                    outside[next] = true;
                    stack.push_back(next);
                }
            }
        }
        std::vector<Triangle> inside;
        for (int id = 0; id < mesh_.Count(); ++id) {
            if (mesh_.Alive(id) && !outside[id]) {
                inside.push_back(mesh_[id]);
            }
        }
        return inside;
    }

private:
    std::vector<Point> p_;
    TriangleMesh mesh_;
    // [point]: a triangle with it as a corner.
    std::vector<int> corner_;
    int last_ = -1;
    std::unordered_set<std::uint64_t> fixed_;
};

} // namespace

std::optional<std::vector<Triangle>> TriangulateEnclosed(const std::vector<Point>& points,
                                                         const std::vector<Line>& lines) {
    if (points.empty()) {
        return std::vector<Triangle>{};
    }
    if (std::any_of(points.begin(), points.end(),
                    [](Point p) { return !std::isfinite(p.X) || !std::isfinite(p.Y); })) {
        return std::nullopt;
    }
    const Bounds bounds = BoundsOf(points);
    const double size = std::max(bounds.Width(), bounds.Height()) + 1;
    const Point centre = bounds.Middle();
    std::vector<Point> all = points;
    const int far = static_cast<int>(all.size());
    all.push_back({centre.X - 40 * size, centre.Y - 30 * size});
    all.push_back({centre.X + 40 * size, centre.Y - 30 * size});
    all.push_back({centre.X, centre.Y + 40 * size});
    Mesh mesh(std::move(all));
    mesh.Add({far, far + 1, far + 2});
    for (const int v : InsertionOrder(points, bounds)) {
        if (!mesh.Insert(v)) {
            return std::nullopt;
        }
    }
    for (const Line& line : lines) {
        if (line.A == line.B || !mesh.Constrain(line.A, line.B)) {
            return std::nullopt;
        }
    }
    return mesh.Enclosed(far);
}

} // namespace layout
