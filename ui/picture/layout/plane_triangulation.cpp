// A constrained Delaunay triangulation: points inserted with flips, then the lines forced in.
#include "plane_triangulation.h"

#include "plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace layout {

namespace {

double Orient(Point a, Point b, Point c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// Positive when d lies inside the circle through the counter-clockwise a, b, c.
double InCircle(Point a, Point b, Point c, Point d) {
    const double ax = a.X - d.X;
    const double ay = a.Y - d.Y;
    const double bx = b.X - d.X;
    const double by = b.Y - d.Y;
    const double cx = c.X - d.X;
    const double cy = c.Y - d.Y;
    return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
           (cx * cx + cy * cy) * (ax * by - bx * ay);
}

std::uint64_t Key(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

std::uint64_t Undirected(int a, int b) {
    return Key(std::min(a, b), std::max(a, b));
}

// Limits on the flips, against a loop on points in a degenerate position.
constexpr int FlipsPerEdge = 200;

class Mesh {
public:
    explicit Mesh(std::vector<Point> points) : p_(std::move(points)) {}

    const std::vector<Point>& Points() const { return p_; }

    void Add(const Triangle& t) {
        const int id = static_cast<int>(t_.size());
        t_.push_back(t);
        alive_.push_back(true);
        for (int k = 0; k < 3; ++k) {
            owner_[Key(t[k], t[(k + 1) % 3])] = id;
        }
    }

    void Remove(int id) {
        alive_[id] = false;
        const Triangle& t = t_[id];
        for (int k = 0; k < 3; ++k) {
            const auto it = owner_.find(Key(t[k], t[(k + 1) % 3]));
            if (it != owner_.end() && it->second == id) {
                owner_.erase(it);
            }
        }
    }

    // The triangle holding the directed edge a to b, or -1.
    int Owner(int a, int b) const {
        const auto it = owner_.find(Key(a, b));
        return it == owner_.end() ? -1 : it->second;
    }

    int Third(int id, int a, int b) const {
        for (const int v : t_[id]) {
            if (v != a && v != b) {
                return v;
            }
        }
        return -1;
    }

    bool Fixed(int a, int b) const { return fixed_.count(Undirected(a, b)) > 0; }
    void Fix(int a, int b) { fixed_.insert(Undirected(a, b)); }

    // The edge a-b turned into the other diagonal of its two triangles, if they make a strictly
    // convex quadrilateral. Returns the new diagonal's ends, or nothing.
    std::optional<std::pair<int, int>> Flip(int a, int b) {
        const int left = Owner(a, b);
        const int right = Owner(b, a);
        if (left < 0 || right < 0) {
            return std::nullopt;
        }
        const int w = Third(left, a, b);
        const int x = Third(right, a, b);
        if (Orient(p_[a], p_[x], p_[w]) <= 0 || Orient(p_[x], p_[b], p_[w]) <= 0) {
            return std::nullopt;
        }
        Remove(left);
        Remove(right);
        Add({a, x, w});
        Add({x, b, w});
        return std::pair{w, x};
    }

    // Flips edges that fail the empty-circle test, from the given ones outwards.
    void Legalise(std::vector<std::pair<int, int>> edges) {
        int budget = FlipsPerEdge * static_cast<int>(p_.size() + 16);
        while (!edges.empty() && budget-- > 0) {
            const auto [a, b] = edges.back();
            edges.pop_back();
            const int left = Owner(a, b);
            const int right = Owner(b, a);
            if (left < 0 || right < 0 || Fixed(a, b)) {
                continue;
            }
            const int w = Third(left, a, b);
            const int x = Third(right, a, b);
            if (InCircle(p_[a], p_[b], p_[w], p_[x]) <= Tolerance() * std::pow(size_, 4)) {
                continue;
            }
            if (Flip(a, b)) {
                edges.push_back({a, x});
                edges.push_back({x, b});
                edges.push_back({b, w});
                edges.push_back({w, a});
            }
        }
    }

    bool Insert(int v) {
        const Point q = p_[v];
        for (int id = 0; id < static_cast<int>(t_.size()); ++id) {
            if (!alive_[id]) {
                continue;
            }
            const Triangle t = t_[id];
            double least = 1e300;
            int onEdge = -1;
            for (int k = 0; k < 3; ++k) {
                const Point a = p_[t[k]];
                const Point b = p_[t[(k + 1) % 3]];
                const double o = Orient(a, b, q);
                const double length2 = (b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y);
                // Within a hair's breadth of the edge counts as on it.
                const double relative = o / std::max(length2, 1e-300);
                if (relative < least) {
                    least = relative;
                    onEdge = k;
                }
            }
            if (least < -Tolerance()) {
                continue;
            }
            for (const int u : t) {
                if (p_[u].X == q.X && p_[u].Y == q.Y) {
                    return false;
                }
            }
            if (least > Tolerance()) {
                Remove(id);
                Add({t[0], t[1], v});
                Add({t[1], t[2], v});
                Add({t[2], t[0], v});
                Legalise({{t[0], t[1]}, {t[1], t[2]}, {t[2], t[0]}});
                return true;
            }
            const int a = t[onEdge];
            const int b = t[(onEdge + 1) % 3];
            const int c = t[(onEdge + 2) % 3];
            const int other = Owner(b, a);
            if (other < 0 || Fixed(a, b)) {
                return false;
            }
            const int d = Third(other, a, b);
            Remove(id);
            Remove(other);
            Add({c, a, v});
            Add({b, c, v});
            Add({a, d, v});
            Add({d, b, v});
            Legalise({{c, a}, {b, c}, {a, d}, {d, b}});
            return true;
        }
        return false;
    }

    bool Constrain(int a, int b) {
        if (Owner(a, b) >= 0 || Owner(b, a) >= 0) {
            Fix(a, b);
            return true;
        }
        const Point pa = p_[a];
        const Point pb = p_[b];
        const auto crosses = [&](int u, int v) {
            if (u == a || u == b || v == a || v == b) {
                return false;
            }
            const double ou = Orient(pa, pb, p_[u]);
            const double ov = Orient(pa, pb, p_[v]);
            const double oa = Orient(p_[u], p_[v], pa);
            const double ob = Orient(p_[u], p_[v], pb);
            return ((ou < 0 && ov > 0) || (ou > 0 && ov < 0)) &&
                   ((oa < 0 && ob > 0) || (oa > 0 && ob < 0));
        };
        // A point on the line's way would split it.
        const double length2 = (pb.X - pa.X) * (pb.X - pa.X) + (pb.Y - pa.Y) * (pb.Y - pa.Y);
        for (int v = 0; v < static_cast<int>(p_.size()); ++v) {
            if (v == a || v == b) {
                continue;
            }
            const Point q = p_[v];
            const double along = (q.X - pa.X) * (pb.X - pa.X) + (q.Y - pa.Y) * (pb.Y - pa.Y);
            if (along > 0 && along < length2 &&
                std::abs(Orient(pa, pb, q)) <= Tolerance() * length2) {
                return false;
            }
        }
        std::deque<std::pair<int, int>> crossing;
        for (int id = 0; id < static_cast<int>(t_.size()); ++id) {
            if (!alive_[id]) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const int u = t_[id][k];
                const int v = t_[id][(k + 1) % 3];
                if (u < v && crosses(u, v)) {
                    if (Fixed(u, v)) {
                        return false;
                    }
                    crossing.push_back({u, v});
                }
            }
        }
        std::vector<std::pair<int, int>> made;
        int budget = FlipsPerEdge * static_cast<int>(crossing.size() + 4);
        while (!crossing.empty()) {
            if (budget-- <= 0) {
                return false;
            }
            const auto [u, v] = crossing.front();
            crossing.pop_front();
            const auto flipped = Flip(u, v);
            if (!flipped) {
                crossing.push_back({u, v});
                continue;
            }
            if (crosses(flipped->first, flipped->second)) {
                crossing.push_back(*flipped);
            } else {
                made.push_back(*flipped);
            }
        }
        if (Owner(a, b) < 0 && Owner(b, a) < 0) {
            return false;
        }
        Fix(a, b);
        Legalise(made);
        return true;
    }

    // The triangles not reached from those at the given corners without crossing a fixed edge.
    std::vector<Triangle> Enclosed(int firstFar) const {
        std::vector<bool> outside(t_.size(), false);
        std::vector<int> stack;
        for (int id = 0; id < static_cast<int>(t_.size()); ++id) {
            if (alive_[id] &&
                std::any_of(t_[id].begin(), t_[id].end(), [&](int v) { return v >= firstFar; })) {
                outside[id] = true;
                stack.push_back(id);
            }
        }
        while (!stack.empty()) {
            const int id = stack.back();
            stack.pop_back();
            for (int k = 0; k < 3; ++k) {
                const int u = t_[id][k];
                const int v = t_[id][(k + 1) % 3];
                const int next = Owner(v, u);
                if (next >= 0 && !outside[next] && !Fixed(u, v)) {
                    outside[next] = true;
                    stack.push_back(next);
                }
            }
        }
        std::vector<Triangle> inside;
        for (int id = 0; id < static_cast<int>(t_.size()); ++id) {
            if (alive_[id] && !outside[id]) {
                inside.push_back(t_[id]);
            }
        }
        return inside;
    }

    // The size of the drawing, for the tolerance of the empty-circle test.
    void SetSize(double size) { size_ = size; }

private:
    static double Tolerance() { return 1e-12; }

    std::vector<Point> p_;
    std::vector<Triangle> t_;
    std::vector<bool> alive_;
    std::unordered_map<std::uint64_t, int> owner_;
    std::unordered_set<std::uint64_t> fixed_;
    double size_ = 1;
};

} // namespace

std::optional<std::vector<Triangle>> TriangulateEnclosed(const std::vector<Point>& points,
                                                         const std::vector<Line>& lines) {
    if (points.empty()) {
        return std::vector<Triangle>{};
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
    mesh.SetSize(size);
    mesh.Add({far, far + 1, far + 2});
    for (int v = 0; v < far; ++v) {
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
