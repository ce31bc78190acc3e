// One island of countries cut from a crossing-free drawing through its triangles.
#include "island_countries.h"

#include "enclave_parting.h"
#include "plane_geometry.h"
#include "plane_triangulation.h"
#include "ring_assembly.h"
#include "sea_ring.h"
#include "triangle_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace layout {

namespace {

constexpr int Sea = -1;
// How far outside the drawing the ring that closes off the sea lies, and how closely its points
// follow one another, in lengths of the middle line; the coast comes out about halfway.
constexpr double RingReach = 1.0;
constexpr double RingStep = 0.6;
// A face with sea in it meets this share of the way from the mean of its land corners to the
// mean of its sea corners, so that the coast keeps about halfway to the ring.
constexpr double SeaShare = 0.5;
// Open sea: points on a grid this many lengths apart, kept as far from any line or region, in
// as many rounds of dropping those that would be lakes.
constexpr double OpenSeaStep = 0.5;
constexpr double OpenSeaClearance = 1.0;
constexpr int OpenSeaRounds = 4;
constexpr double OpenSeaMostAcross = 60;
// The ring never has more points than this.
constexpr int RingMostPoints = 160;
// What a moved meeting point leaves between its legs and those that stay, in lengths of the
// middle line.
constexpr double Clearance = 1e-6;

// The island's triangles, grouped into faces, each face cut into pieces; then the pieces of
// each region, and of all the land, joined into rings.
class Cutter {
public:
    Cutter(const Positions& at, const std::vector<Line>& lines)
        : land_(static_cast<int>(at.size())), unit_(MiddleLength(at, lines)) {
        for (const Line& line : lines) {
            borders_.insert(PairKey(line.A, line.B));
        }
        std::vector<Point> points = at;
        const std::vector<Point> ring =
            SeaRing(at, RingReach * unit_, RingStep * unit_, RingMostPoints);
        fixed_ = lines;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            points.push_back(ring[i]);
            fixed_.push_back(
                {land_ + static_cast<int>(i), land_ + static_cast<int>((i + 1) % ring.size())});
        }
        ringEnd_ = static_cast<int>(points.size());
        if (Triangulate(points) && !t_.empty()) {
            AddOpenSea(lines);
        }
    }

    std::optional<IslandOutline> Cut() {
        if (t_.empty()) {
            return std::nullopt;
        }
        for (const std::vector<int>& face : Faces()) {
            if (!CutFace(face)) {
                return std::nullopt;
            }
        }
        IslandOutline island;
        island.Countries.resize(land_);
        for (int v = 0; v < land_; ++v) {
            std::vector<std::vector<int>> rings = JoinRings(edges_[v], p_);
            const auto outlines = std::count_if(
                rings.begin(), rings.end(), [&](const auto& r) { return SignedArea(r, p_) > 0; });
            if (outlines != 1) {
                return std::nullopt;
            }
            std::partition(rings.begin(), rings.end(),
                           [&](const auto& r) { return SignedArea(r, p_) > 0; });
            island.Countries[v] = std::move(rings);
        }
        std::vector<std::vector<int>> coast = JoinRings(landEdges_, p_);
        if (coast.size() != 1 || SignedArea(coast[0], p_) <= 0) {
            return std::nullopt;
        }
        island.Coast = std::move(coast[0]);
        island.Points = std::move(p_);
        return island;
    }

private:
    // What an edge of the triangles is: a border between two regions, the coast between a region
    // and the sea, a wall between two points of sea, or inside a face, between two regions that
    // do not border each other.
    enum class Side { Border, Coast, Wall, Inner };

    int Label(int v) const { return v < land_ ? v : Sea; }

    bool Triangulate(std::vector<Point> points) {
        auto triangles = TriangulateEnclosed(points, fixed_);
        if (!triangles) {
            return false;
        }
        p_ = std::move(points);
        t_ = std::move(*triangles);
        mesh_ = TriangleMesh(t_);
        return true;
    }

    // Points of sea where the drawing leaves room outside it, so that the sea comes into wide
    // bays and between the branches of trees rather than leaving them to the land: on a grid,
    // where the land has no line or region near, in the faces that reach the ring. Those that
    // no stretch of open sea joins to the ring, which would be lakes, go again.
    void AddOpenSea(const std::vector<Line>& lines) {
        std::vector<bool> outside(t_.size(), false);
        for (const std::vector<int>& face : Faces()) {
            const bool sea = std::any_of(face.begin(), face.end(), [&](int t) {
                return std::any_of(t_[t].begin(), t_[t].end(), [&](int v) { return v >= land_; });
            });
            for (const int t : face) {
                outside[t] = sea;
            }
        }
        const Bounds box = BoundsOf(p_);
        // On a crowded drawing, whose middle line is short, no finer than a grid so many across.
        const double step =
            std::max(OpenSeaStep * unit_, std::max(box.Width(), box.Height()) / OpenSeaMostAcross);
        const double clear = OpenSeaClearance * unit_;
        std::vector<Point> open;
        // The triangles fill the ring, which is convex: a walk that leaves them was to a point
        // outside it. Each walk starts where the last one ended, a step away.
        int near = 0;
        for (double y = box.Top + step / 2; y < box.Bottom; y += step) {
            for (double x = box.Left + step / 2; x < box.Right; x += step) {
                const Point q{x, y};
                const int in = mesh_.Locate(p_, q, near);
                if (in < 0) {
                    continue;
                }
                near = in;
                if (!outside[in]) {
                    continue;
                }
                bool roomy = true;
                for (int v = 0; v < land_ && roomy; ++v) {
                    roomy = Distance(q, p_[v]) >= clear;
                }
                for (const Line& line : lines) {
                    roomy = roomy && DistanceToSegment(q, p_[line.A], p_[line.B]) >= clear;
                }
                for (int r = land_; r < ringEnd_ && roomy; ++r) {
                    const int next = r + 1 < ringEnd_ ? r + 1 : land_;
                    roomy = DistanceToSegment(q, p_[r], p_[next]) >= step / 2;
                }
                if (roomy) {
                    open.push_back(q);
                }
            }
        }
        const std::vector<Point> base(p_.begin(), p_.begin() + ringEnd_);
        for (int round = 0; round < OpenSeaRounds && !open.empty(); ++round) {
            std::vector<Point> points = base;
            points.insert(points.end(), open.begin(), open.end());
            if (!Triangulate(points)) {
                Triangulate(base);
                return;
            }
            // Open sea reached from the ring across edges between two points of sea.
            std::vector<bool> reached(p_.size(), false);
            std::vector<int> stack;
            for (int r = land_; r < ringEnd_; ++r) {
                reached[r] = true;
                stack.push_back(r);
            }
            std::vector<std::vector<int>> next(p_.size());
            for (const Triangle& t : t_) {
                for (int k = 0; k < 3; ++k) {
                    if (t[k] >= land_ && t[(k + 1) % 3] >= land_) {
                        next[t[k]].push_back(t[(k + 1) % 3]);
                        next[t[(k + 1) % 3]].push_back(t[k]);
                    }
                }
            }
            while (!stack.empty()) {
                const int v = stack.back();
                stack.pop_back();
                for (const int w : next[v]) {
                    if (!reached[w]) {
                        reached[w] = true;
                        stack.push_back(w);
                    }
                }
            }
            std::vector<Point> kept;
            for (std::size_t i = 0; i < open.size(); ++i) {
                if (reached[ringEnd_ + i]) {
                    kept.push_back(open[i]);
                }
            }
            if (kept.size() == open.size()) {
                return;
            }
            open = std::move(kept);
        }
        Triangulate(base);
    }

    Side Kind(int a, int b) const {
        if (borders_.count(PairKey(a, b)) > 0) {
            return Side::Border;
        }
        const bool landA = a < land_;
        const bool landB = b < land_;
        if (landA && landB) {
            return Side::Inner;
        }
        return landA != landB ? Side::Coast : Side::Wall;
    }

    int AddPoint(Point q) {
        p_.push_back(q);
        return static_cast<int>(p_.size()) - 1;
    }

    int Middle(int a, int b) {
        const auto [it, added] = middles_.try_emplace(PairKey(a, b), 0);
        if (added) {
            it->second = AddPoint(Between(p_[a], p_[b], 0.5));
        }
        return it->second;
    }

    // The triangles of each face: joined across the edges between two regions that do not
    // border each other.
    std::vector<std::vector<int>> Faces() const {
        std::vector<int> root(t_.size());
        std::iota(root.begin(), root.end(), 0);
        const auto find = [&](int t) {
            while (root[t] != t) {
                t = root[t] = root[root[t]];
            }
            return t;
        };
        for (int t = 0; t < static_cast<int>(t_.size()); ++t) {
            for (int k = 0; k < 3; ++k) {
                const int a = t_[t][k];
                const int b = t_[t][(k + 1) % 3];
                if (Kind(a, b) == Side::Inner) {
                    if (const int other = mesh_.Owner(b, a); other >= 0) {
                        root[find(t)] = find(other);
                    }
                }
            }
        }
        std::unordered_map<int, std::vector<int>> byRoot;
        for (int t = 0; t < static_cast<int>(t_.size()); ++t) {
            byRoot[find(t)].push_back(t);
        }
        std::vector<std::vector<int>> faces;
        for (auto& [r, face] : byRoot) {
            faces.push_back(std::move(face));
        }
        std::sort(faces.begin(), faces.end());
        return faces;
    }

    // Whether every side of the walk has the point strictly on its left, going once round it.
    bool StarFrom(Point c, const std::vector<int>& walk) const {
        double turned = 0;
        for (std::size_t i = 0; i < walk.size(); ++i) {
            const Point a = p_[walk[i]];
            const Point b = p_[walk[(i + 1) % walk.size()]];
            if (Cross(a, b, c) <= 1e-9 * unit_ * Distance(a, b)) {
                return false;
            }
            turned +=
                std::atan2(Cross(c, a, b), (a.X - c.X) * (b.X - c.X) + (a.Y - c.Y) * (b.Y - c.Y));
        }
        return turned < 3 * std::numbers::pi;
    }

    // Between the mean of the land corners and that of the sea corners, if there are both.
    Point MeetingPoint(const std::vector<int>& corners) const {
        Point landMean;
        Point seaMean;
        int lands = 0;
        int seas = 0;
        for (const int v : corners) {
            Point& mean = v < land_ ? landMean : seaMean;
            mean.X += p_[v].X;
            mean.Y += p_[v].Y;
            ++(v < land_ ? lands : seas);
        }
        if (seas == 0 || lands == 0) {
            const double n = lands + seas;
            return {(landMean.X + seaMean.X) / n, (landMean.Y + seaMean.Y) / n};
        }
        return Between({landMean.X / lands, landMean.Y / lands},
                       {seaMean.X / seas, seaMean.Y / seas}, SeaShare);
    }

    Point Centroid(const std::vector<int>& face) const {
        Point sum;
        double area = 0;
        for (const int t : face) {
            const Point a = p_[t_[t][0]];
            const Point b = p_[t_[t][1]];
            const Point c = p_[t_[t][2]];
            const double w = Cross(a, b, c);
            sum.X += w * (a.X + b.X + c.X) / 3;
            sum.Y += w * (a.Y + b.Y + c.Y) / 3;
            area += w;
        }
        return {sum.X / area, sum.Y / area};
    }

    // The face's edges round it, its inside on the left, each with its triangle: from each edge
    // on round its end to the next edge that is not inside the face.
    bool WalkRound(const std::vector<int>& face, std::vector<int>& walk,
                   std::vector<int>& walkTriangle) const {
        int start = -1;
        int startK = 0;
        for (const int t : face) {
            for (int k = 0; k < 3 && start < 0; ++k) {
                if (Kind(t_[t][k], t_[t][(k + 1) % 3]) != Side::Inner) {
                    start = t;
                    startK = k;
                }
            }
        }
        if (start < 0) {
            return false;
        }
        int t = start;
        int a = t_[t][startK];
        int b = t_[t][(startK + 1) % 3];
        const std::size_t limit = 3 * face.size() + 3;
        do {
            walk.push_back(a);
            walkTriangle.push_back(t);
            if (walk.size() > limit) {
                return false;
            }
            int from = a;
            int cur = t;
            for (;;) {
                const int c = mesh_.Third(cur, from, b);
                if (Kind(b, c) != Side::Inner) {
                    t = cur;
                    a = b;
                    b = c;
                    break;
                }
                from = c;
                cur = mesh_.Owner(c, b);
                if (cur < 0) {
                    return false;
                }
            }
        } while (!(t == start && a == t_[start][startK]));
        return true;
    }

    // The face cut into a piece for each corner between two legs, each leg from the middle of a
    // side between two regions, or between land and sea, to a meeting point inside.
    bool CutFace(const std::vector<int>& face) {
        std::vector<int> walk;
        std::vector<int> walkTriangle;
        if (!WalkRound(face, walk, walkTriangle)) {
            return false;
        }
        const int e = static_cast<int>(walk.size());
        const auto to = [&](int i) { return walk[(i + 1) % e]; };
        if (std::none_of(walk.begin(), walk.end(), [&](int v) { return v < land_; })) {
            return true;
        }
        std::vector<int> ports;
        for (int i = 0; i < e; ++i) {
            const Side side = Kind(walk[i], to(i));
            if (side == Side::Border || side == Side::Coast) {
                ports.push_back(i);
            }
        }
        const int n = static_cast<int>(ports.size());
        if (n < 2) {
            return false;
        }
        std::vector<int> labels(n);
        for (int k = 0; k < n; ++k) {
            labels[k] = Label(to(ports[k]));
        }

        std::vector<std::vector<int>> legs(n);
        for (int k = 0; k < n; ++k) {
            legs[k].push_back(Middle(walk[ports[k]], to(ports[k])));
        }
        const Point meet = MeetingPoint(walk);
        const Point centroid = Centroid(face);
        links_.clear();
        if (StarFrom(meet, walk) || StarFrom(centroid, walk)) {
            const int c = AddPoint(StarFrom(meet, walk) ? meet : centroid);
            for (auto& leg : legs) {
                leg.push_back(c);
            }
            std::vector<std::pair<int, int>> room;
            for (int i = 0; i < e; ++i) {
                room.push_back({walk[i], to(i)});
            }
            if (!PartEnclaves(c, labels, room, Clearance * unit_, p_, legs, junctionParent_,
                              links_)) {
                return false;
            }
        } else if (!RouteThroughTriangles(face, walk, walkTriangle, ports, labels, legs)) {
            return false;
        }
        if (!Apart(legs)) {
            return false;
        }

        AddPieces(walk, ports, labels, legs);
        return true;
    }

    // Each corner between two legs a region's piece of the face (or the sea's, which is left
    // out): from the middle of one side along the face's edge to the middle of the next, in
    // along its leg, through the meeting points between, and out along the first leg.
    void AddPieces(const std::vector<int>& walk, const std::vector<int>& ports,
                   const std::vector<int>& labels, const std::vector<std::vector<int>>& legs) {
        const int e = static_cast<int>(walk.size());
        const int n = static_cast<int>(ports.size());
        for (int k = 0; k < n; ++k) {
            if (labels[k] == Sea) {
                continue;
            }
            const int k1 = (k + 1) % n;
            std::vector<int> piece{legs[k].front()};
            for (int i = ports[k]; i != ports[k1];) {
                i = (i + 1) % e;
                piece.push_back(walk[i]);
            }
            piece.insert(piece.end(), legs[k1].begin(), legs[k1].end());
            const std::vector<int> path = JunctionPath(legs[k1].back(), legs[k].back());
            piece.insert(piece.end(), path.begin() + 1, path.end());
            for (auto it = legs[k].rbegin() + 1; it + 1 != legs[k].rend(); ++it) {
                piece.push_back(*it);
            }
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const std::pair<int, int> edge{piece[i], piece[(i + 1) % piece.size()]};
                edges_[labels[k]].push_back(edge);
                landEdges_.push_back(edge);
            }
        }
    }

    // Legs through the face's triangles, from each side's middle to a meeting point in one of
    // them: across each edge inside the face, the legs of the sides beyond it, evenly spaced and
    // in their order round the face, so that none crosses another.
    bool RouteThroughTriangles(const std::vector<int>& face, const std::vector<int>& walk,
                               const std::vector<int>& walkTriangle, const std::vector<int>& ports,
                               const std::vector<int>& labels,
                               std::vector<std::vector<int>>& legs) {
        const int e = static_cast<int>(walk.size());
        std::unordered_map<int, int> local;
        for (std::size_t i = 0; i < face.size(); ++i) {
            local[face[i]] = static_cast<int>(i);
        }
        // The root: the triangle at the sea if the face has one, else the one with the most room.
        int root = 0;
        double roomiest = -1;
        for (std::size_t i = 0; i < face.size(); ++i) {
            const Triangle& t = t_[face[i]];
            const bool sea = std::any_of(t.begin(), t.end(), [&](int v) { return v >= land_; });
            const Point a = p_[t[0]];
            const Point b = p_[t[1]];
            const Point c = p_[t[2]];
            const double room = Cross(a, b, c) / (Distance(a, b) + Distance(b, c) + Distance(c, a));
            const double score = sea ? 1e300 : room;
            if (score > roomiest) {
                roomiest = score;
                root = static_cast<int>(i);
            }
        }
        const int m = static_cast<int>(face.size());
        std::vector<int> parent(m, -1);
        std::vector<std::pair<int, int>> up(m); // the edge to the parent, as its child holds it
        std::vector<int> order{root};
        parent[root] = root;
        for (std::size_t q = 0; q < order.size(); ++q) {
            const int i = order[q];
            const Triangle& t = t_[face[i]];
            for (int k = 0; k < 3; ++k) {
                const int a = t[k];
                const int b = t[(k + 1) % 3];
                if (Kind(a, b) != Side::Inner) {
                    continue;
                }
                const int j = local.at(mesh_.Owner(b, a));
                if (parent[j] < 0) {
                    parent[j] = i;
                    up[j] = {b, a};
                    order.push_back(j);
                }
            }
        }
        // The walk's edges under each triangle, children summed into parents.
        std::vector<std::vector<int>> under(m);
        for (int i = 0; i < e; ++i) {
            under[local.at(walkTriangle[i])].push_back(i);
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (*it != root) {
                auto& above = under[parent[*it]];
                above.insert(above.end(), under[*it].begin(), under[*it].end());
            }
        }
        std::vector<int> portOf(e, -1);
        for (std::size_t k = 0; k < ports.size(); ++k) {
            portOf[ports[k]] = static_cast<int>(k);
        }
        // crossing[i][k]: where the leg of port k leaves triangle i towards the root.
        std::vector<std::unordered_map<int, int>> crossing(m);
        for (int i = 0; i < m; ++i) {
            if (i == root) {
                continue;
            }
            std::vector<bool> in(e, false);
            for (const int w : under[i]) {
                in[w] = true;
            }
            int first = -1;
            for (const int w : under[i]) {
                if (!in[(w + e - 1) % e]) {
                    first = w;
                }
            }
            if (first < 0) {
                return false;
            }
            std::vector<int> beyond;
            for (int w = first, s = 0; s < e && in[w]; w = (w + 1) % e, ++s) {
                if (portOf[w] >= 0) {
                    beyond.push_back(portOf[w]);
                }
            }
            const auto [x, y] = up[i];
            for (std::size_t r = 0; r < beyond.size(); ++r) {
                const double share = static_cast<double>(r + 1) / (beyond.size() + 1);
                crossing[i][beyond[r]] = AddPoint(Between(p_[y], p_[x], share));
            }
        }
        const Triangle& rt = t_[face[root]];
        const int centre = AddPoint(MeetingPoint({rt[0], rt[1], rt[2]}));
        for (std::size_t k = 0; k < ports.size(); ++k) {
            for (int i = local.at(walkTriangle[ports[k]]); i != root; i = parent[i]) {
                legs[k].push_back(crossing[i].at(static_cast<int>(k)));
            }
            legs[k].push_back(centre);
        }
        return PartEnclaves(centre, labels, {{rt[0], rt[1]}, {rt[1], rt[2]}, {rt[2], rt[0]}},
                            Clearance * unit_, p_, legs, junctionParent_, links_);
    }

    // Whether no leg or step between meeting points crosses another: in drawings crowded to
    // the limits of the arithmetic, the thinnest triangles can put points out of their order.
    bool Apart(const std::vector<std::vector<int>>& legs) const {
        std::vector<std::pair<int, int>> all = links_;
        for (const auto& leg : legs) {
            for (std::size_t i = 0; i + 1 < leg.size(); ++i) {
                all.push_back({leg[i], leg[i + 1]});
            }
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto [a, b] = all[i];
            const double left = std::min(p_[a].X, p_[b].X);
            const double right = std::max(p_[a].X, p_[b].X);
            const double top = std::min(p_[a].Y, p_[b].Y);
            const double bottom = std::max(p_[a].Y, p_[b].Y);
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const auto [c, d] = all[j];
                if (std::max(p_[c].X, p_[d].X) < left || std::min(p_[c].X, p_[d].X) > right ||
                    std::max(p_[c].Y, p_[d].Y) < top || std::min(p_[c].Y, p_[d].Y) > bottom ||
                    a == c || a == d || b == c || b == d) {
                    continue;
                }
                if (SegmentsCross(p_[a], p_[b], p_[c], p_[d])) {
                    return false;
                }
            }
        }
        return true;
    }

    // The meeting points from one to another, through those they were moved from.
    std::vector<int> JunctionPath(int from, int to) const {
        const auto chain = [&](int v) {
            std::vector<int> up{v};
            for (auto it = junctionParent_.find(v); it != junctionParent_.end();
                 it = junctionParent_.find(up.back())) {
                up.push_back(it->second);
            }
            return up;
        };
        std::vector<int> path = chain(from);
        const std::vector<int> back = chain(to);
        const auto meet = std::find_first_of(path.begin(), path.end(), back.begin(), back.end());
        path.erase(meet + 1, path.end());
        const auto down = std::find(back.begin(), back.end(), path.back());
        path.insert(path.end(), std::make_reverse_iterator(down), back.rend());
        return path;
    }

    int land_;
    int ringEnd_ = 0;
    double unit_;
    std::vector<Line> fixed_;
    std::unordered_set<std::uint64_t> borders_;
    std::vector<Point> p_;
    std::vector<Triangle> t_;
    TriangleMesh mesh_;
    std::unordered_map<std::uint64_t, int> middles_;
    std::unordered_map<int, int> junctionParent_;
    // The steps between meeting points in the face being cut.
    std::vector<std::pair<int, int>> links_;
    std::unordered_map<int, std::vector<std::pair<int, int>>> edges_;
    std::vector<std::pair<int, int>> landEdges_;
};

} // namespace

std::optional<IslandOutline> CutIsland(const Positions& at, const std::vector<Line>& lines) {
    if (at.size() < 2 || lines.empty()) {
        return std::nullopt;
    }
    return Cutter(at, lines).Cut();
}

} // namespace layout
