// Borders worn and rounded, the same for the countries on both sides.
#include "border_smoothing.h"

#include "edge_keys.h"
#include "plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>

namespace layout {

namespace {

// How far a stretch's pieces are worn out of line, as a share of their length, and how many
// times they are halved so; then how many times the corners are cut.
constexpr double Wear = 0.12;
constexpr int WearSteps = 2;
constexpr int Roundings = 2;
// Rounds of taking back the shaping of stretches that cross others.
constexpr int Retries = 4;
// Stretches nearer than this share of the island's size count as touching: so near, no picture
// shows them apart, and the tests of the shapes (Boost.Geometry's, in plain doubles) and the
// painting cannot be trusted to. It is what the few large trees left without countries fail.
constexpr double Hair = 1e-7;

// Worn wears and then rounds, Rounded only rounds, Straight keeps the points as cut; each retry
// moves a faulty stretch one step towards Straight.
enum class Shaping { Straight, Rounded, Worn };

// Exact equality, used to tell which end two pieces share; the shared ends are copies of the same
// point.
bool Same(Point a, Point b) {
    return a.X == b.X && a.Y == b.Y;
}

// Even-odd test: counts how often the ring crosses a ray running right from q. The division is
// only reached when a and b differ in Y, so it never divides by zero. The ring must not be empty.
bool Inside(Point q, const Ring& ring) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point a = ring[i];
        const Point b = ring[j];
        if ((a.Y > q.Y) != (b.Y > q.Y) && q.X < (b.X - a.X) * (q.Y - a.Y) / (b.Y - a.Y) + a.X) {
            in = !in;
        }
    }
    return in;
}

// A stretch between meeting points, or a ring of its own with none on it.
struct Stretch {
    // Island point ids in order along the stretch; on a closed stretch the last id links back to
    // the first, which is not repeated.
    std::vector<int> Ids;
    bool Closed = false;
};

// Each step puts a point between each pair, pushed sideways from their midpoint by up to Wear of
// their length either way; the ends stay. E.g. a=(0,0), b=(1,0) and t=0.1 give (0.5, 0.1). Two
// steps turn k pieces into 4k.
std::vector<Point> Worn(const std::vector<Point>& line, std::mt19937& random) {
    std::uniform_real_distribution<double> push(-1, 1);
    std::vector<Point> out = line;
    for (int step = 0; step < WearSteps; ++step) {
        std::vector<Point> finer{out.front()};
        for (std::size_t i = 0; i + 1 < out.size(); ++i) {
            const Point a = out[i];
            const Point b = out[i + 1];
            const double t = Wear * push(random);
            finer.push_back({(a.X + b.X) / 2 - (b.Y - a.Y) * t, (a.Y + b.Y) / 2 + (b.X - a.X) * t});
            finer.push_back(b);
        }
        out = std::move(finer);
    }
    return out;
}

// Chaikin's corner cutting, the ends kept; a closed line stays closed.
std::vector<Point> Rounded(std::vector<Point> line, bool closed) {
    for (int round = 0; round < Roundings; ++round) {
        std::vector<Point> cut;
        const std::size_t n = line.size();
        // A closed line also has the segment from its last point back to its first.
        const std::size_t segments = closed ? n : n - 1;
        if (!closed) {
            cut.push_back(line.front());
        }
        for (std::size_t i = 0; i < segments; ++i) {
            const Point a = line[i];
            const Point b = line[(i + 1) % n];
            // On an open line the first segment's near cut and the last segment's far cut are
            // skipped, the kept ends standing in their place, so the stretch still ends on the
            // meeting points it shares with others.
            if (closed || i > 0) {
                cut.push_back({0.75 * a.X + 0.25 * b.X, 0.75 * a.Y + 0.25 * b.Y});
            }
            if (closed || i + 1 < segments) {
                cut.push_back({0.25 * a.X + 0.75 * b.X, 0.25 * a.Y + 0.75 * b.Y});
            }
        }
        if (!closed) {
            cut.push_back(line.back());
        }
        line = std::move(cut);
    }
    return line;
}

// Splits an island's country rings into stretches, shapes each stretch once and traces every ring
// from the shaped stretches, so both countries beside a border get the same points.
class Smoother {
public:
    Smoother(const IslandOutline& island, const Positions& at) : island_(island), at_(at) {
        const std::vector<Point>& p = island.Points;
        // The island's points linked to their neighbours along the rings, each neighbour once.
        std::vector<std::vector<int>> next(p.size());
        const auto link = [&](int a, int b) {
            // A border edge appears in both countries' rings; it is linked only once.
            if (std::find(next[a].begin(), next[a].end(), b) == next[a].end()) {
                next[a].push_back(b);
                next[b].push_back(a);
            }
        };
        for (const auto& rings : island.Countries) {
            for (const auto& ring : rings) {
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    link(ring[i], ring[(i + 1) % ring.size()]);
                }
            }
        }
        meeting_.assign(p.size(), false);
        for (std::size_t v = 0; v < p.size(); ++v) {
            // A meeting point has other than two neighbours: three or more lines meet there.
            // Points on no ring are not meeting points.
            meeting_[v] = !next[v].empty() && next[v].size() != 2;
        }
        // Follows the only way on through points with two neighbours, until a meeting point, or
        // until the walk comes back to its start, which makes the stretch closed.
        const auto walk = [&](int from, int to) {
            Stretch s{{from, to}, false};
            while (!meeting_[s.Ids.back()]) {
                const auto& n = next[s.Ids.back()];
                // The neighbour ahead is the one the walk did not come from.
                const int ahead = n[0] == s.Ids[s.Ids.size() - 2] ? n[1] : n[0];
                if (ahead == s.Ids.front()) {
                    s.Closed = true;
                    break;
                }
                s.Ids.push_back(ahead);
            }
            return s;
        };
        const auto add = [&](Stretch s) {
            // A stretch already walked from its other end has its first edge in of_ already, so
            // each stretch is added once.
            if (of_.count(EdgeKey(s.Ids[0], s.Ids[1])) > 0) {
                return;
            }
            const int id = static_cast<int>(stretches_.size());
            const std::size_t edges = s.Closed ? s.Ids.size() : s.Ids.size() - 1;
            for (std::size_t i = 0; i < edges; ++i) {
                const int a = s.Ids[i];
                const int b = s.Ids[(i + 1) % s.Ids.size()];
                // Each edge in both directions, with its stretch and whether the stretch runs that
                // way, so Traced can follow any ring either way round.
                of_[EdgeKey(a, b)] = {id, true};
                of_[EdgeKey(b, a)] = {id, false};
            }
            stretches_.push_back(std::move(s));
        };
        for (std::size_t v = 0; v < p.size(); ++v) {
            if (meeting_[v]) {
                for (const int w : next[v]) {
                    add(walk(static_cast<int>(v), w));
                }
            }
        }
        // Rings with no meeting point on them, such as an enclave wholly inside one country, are
        // left over; walking one returns to its start and gives a closed stretch.
        for (std::size_t v = 0; v < p.size(); ++v) {
            if (next[v].size() == 2 && of_.count(EdgeKey(static_cast<int>(v), next[v][0])) == 0) {
                add(walk(static_cast<int>(v), next[v][0]));
            }
        }
    }

    std::optional<SmoothIsland> Smooth() {
        // Every stretch starts worn and only faulty ones step down.
        std::vector<Shaping> shaping(stretches_.size(), Shaping::Worn);
        for (int retry = 0;; ++retry) {
            Shape(shaping);
            const std::vector<int> bad = Faults(Hair);
            if (bad.empty()) {
                break;
            }
            // After Retries rounds, every stretch is made straight; if even that is faulty, the
            // island cannot be drawn.
            if (retry == Retries) {
                std::fill(shaping.begin(), shaping.end(), Shaping::Straight);
                Shape(shaping);
                if (!Faults(Hair).empty()) {
                    return std::nullopt;
                }
                break;
            }
            for (const int s : bad) {
                // Stretches that are not faulty keep their shaping, and reshaping them gives the
                // same points, since the seed depends only on their ids.
                shaping[s] = shaping[s] == Shaping::Worn ? Shaping::Rounded : Shaping::Straight;
            }
        }
        SmoothIsland out;
        for (const auto& rings : island_.Countries) {
            Country country;
            // The first ring of a country is its outline; the rest are enclaves.
            country.Outline = Traced(rings[0]);
            for (std::size_t r = 1; r < rings.size(); ++r) {
                country.Enclaves.push_back(Traced(rings[r]));
            }
            out.Countries.push_back(std::move(country));
        }
        out.Coast = Traced(island_.Coast);
        return out;
    }

private:
    void Shape(const std::vector<Shaping>& shaping) {
        // Each call replaces every shaped stretch.
        shaped_.assign(stretches_.size(), {});
        for (std::size_t s = 0; s < stretches_.size(); ++s) {
            const Stretch& stretch = stretches_[s];
            std::vector<Point> line;
            for (const int id : stretch.Ids) {
                line.push_back(island_.Points[id]);
            }
            if (stretch.Closed) {
                // The first point is repeated so wearing also covers the piece back to it; it is
                // removed again before rounding, which closes the line itself.
                line.push_back(line.front());
            }
            // The same stretch is worn the same way each time the same map is drawn.
            std::mt19937 random(static_cast<std::uint32_t>(stretch.Ids[0] * 7919 + stretch.Ids[1]));
            if (shaping[s] == Shaping::Worn) {
                line = Worn(line, random);
            }
            if (stretch.Closed) {
                line.pop_back();
            }
            if (shaping[s] != Shaping::Straight) {
                line = Rounded(line, stretch.Closed);
            }
            shaped_[s] = std::move(line);
        }
    }

    // The points of a ring of ids, each stretch on it as shaped.
    Ring Traced(const std::vector<int>& ids) const {
        Ring ring;
        const std::size_t n = ids.size();
        std::size_t first = 0;
        // Tracing starts at a meeting point, so each stretch on the ring is taken whole.
        while (first < n && !meeting_[ids[first]]) {
            ++first;
        }
        // A ring with no meeting point is one closed stretch.
        if (first == n) {
            const auto [s, forward] = of_.at(EdgeKey(ids[0], ids[1]));
            ring = shaped_[s];
            if (!forward) {
                std::reverse(ring.begin(), ring.end());
            }
            return ring;
        }
        for (std::size_t k = 0; k < n;) {
            const int a = ids[(first + k) % n];
            const int b = ids[(first + k + 1) % n];
            const auto [s, forward] = of_.at(EdgeKey(a, b));
            std::vector<Point> piece = shaped_[s];
            if (!forward) {
                std::reverse(piece.begin(), piece.end());
            }
            // Each piece's last point is the next piece's first, so it is left out; the ring's
            // first point is not repeated at its end.
            ring.insert(ring.end(), piece.begin(), piece.end() - 1);
            // The ring moves on by the stretch's edges: a stretch of ids 4, 9, 2 covers two edges
            // of the ring.
            k += stretches_[s].Ids.size() - 1;
        }
        return ring;
    }

    // The stretches that cross another or themselves, or come within the hair's share of the
    // island's size, or bound a country its region has left.
    std::vector<int> Faults(double hairShare) const {
        // One segment of a shaped stretch, with its stretch and its index along it.
        struct Piece {
            Point A;
            Point B;
            int Stretch;
            int Index;
        };
        std::vector<Piece> pieces;
        Bounds box;
        for (std::size_t s = 0; s < shaped_.size(); ++s) {
            const auto& line = shaped_[s];
            const std::size_t edges = stretches_[s].Closed ? line.size() : line.size() - 1;
            for (std::size_t i = 0; i < edges; ++i) {
                const Point a = line[i];
                const Point b = line[(i + 1) % line.size()];
                pieces.push_back({a, b, static_cast<int>(s), static_cast<int>(i)});
                box.Add(a);
                box.Add(b);
            }
        }
        // Pieces sorted into the cells of a grid, each compared with those sharing a cell.
        const int cells = std::max(1, static_cast<int>(std::sqrt(pieces.size() / 4.0)));
        // The small addition keeps a cell's size above zero when every point shares an x or a y.
        const double w = box.Width() / cells + 1e-12;
        const double h = box.Height() / cells + 1e-12;
        std::vector<std::vector<int>> grid(static_cast<std::size_t>(cells) * cells);
        const auto cell = [&](double x, double y) {
            // Clamping puts points on the box's right or bottom edge into the last cell.
            return std::pair{std::clamp(static_cast<int>((x - box.Left) / w), 0, cells - 1),
                             std::clamp(static_cast<int>((y - box.Top) / h), 0, cells - 1)};
        };
        // A piece goes into every cell its box touches, so pieces that cross share a cell. A pair
        // sharing several cells is compared once for each, which only sets the same marks again.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto [x0, y0] = cell(std::min(pieces[i].A.X, pieces[i].B.X),
                                       std::min(pieces[i].A.Y, pieces[i].B.Y));
            const auto [x1, y1] = cell(std::max(pieces[i].A.X, pieces[i].B.X),
                                       std::max(pieces[i].A.Y, pieces[i].B.Y));
            for (int x = x0; x <= x1; ++x) {
                for (int y = y0; y <= y1; ++y) {
                    grid[static_cast<std::size_t>(y) * cells + x].push_back(static_cast<int>(i));
                }
            }
        }
        // Nearer than this counts as touching: a hair's breadth of the island's size.
        const double hair = hairShare * std::max(box.Width(), box.Height());
        std::vector<bool> bad(stretches_.size(), false);
        for (const auto& in : grid) {
            for (std::size_t i = 0; i < in.size(); ++i) {
                for (std::size_t j = i + 1; j < in.size(); ++j) {
                    const Piece& a = pieces[in[i]];
                    const Piece& b = pieces[in[j]];
                    // Neighbouring pieces touch at their shared point, so instead each one's far
                    // end is kept off the other.
                    if (Neighbours(a.Stretch, a.Index, b.Stretch, b.Index)) {
                        // Meeting at an end, each one's far end off the other.
                        const bool aFirst = Same(a.A, b.A) || Same(a.A, b.B);
                        const bool bFirst = Same(b.A, a.A) || Same(b.A, a.B);
                        const Point aFar = aFirst ? a.B : a.A;
                        const Point bFar = bFirst ? b.B : b.A;
                        if (DistanceToSegment(aFar, b.A, b.B) <= hair ||
                            DistanceToSegment(bFar, a.A, a.B) <= hair) {
                            bad[a.Stretch] = bad[b.Stretch] = true;
                        }
                        continue;
                    }
                    // Any other pair within the hair counts as crossing or touching.
                    if (SegmentsApart(a.A, a.B, b.A, b.B) <= hair) {
                        bad[a.Stretch] = bad[b.Stretch] = true;
                    }
                }
            }
        }
        // The region's position must be inside its outline and outside each of its enclaves;
        // otherwise every stretch on its rings is marked. at_ is indexed as the countries are.
        for (std::size_t v = 0; v < island_.Countries.size(); ++v) {
            const auto& rings = island_.Countries[v];
            bool inside = Inside(at_[v], Traced(rings[0]));
            for (std::size_t r = 1; r < rings.size(); ++r) {
                inside = inside && !Inside(at_[v], Traced(rings[r]));
            }
            if (!inside) {
                for (const auto& ring : rings) {
                    for (std::size_t i = 0; i < ring.size(); ++i) {
                        bad[of_.at(EdgeKey(ring[i], ring[(i + 1) % ring.size()])).first] = true;
                    }
                }
            }
        }
        std::vector<int> out;
        for (std::size_t s = 0; s < bad.size(); ++s) {
            if (bad[s]) {
                out.push_back(static_cast<int>(s));
            }
        }
        return out;
    }

    // Pieces that follow one another on a stretch, or leave one meeting point, may touch there;
    // the latter only at the point itself, which the stretches' ends are exactly.
    bool Neighbours(int s, int i, int t, int j) const {
        const auto count = [&](int stretch) {
            return static_cast<int>(stretches_[stretch].Closed ? shaped_[stretch].size()
                                                               : shaped_[stretch].size() - 1);
        };
        if (s == t) {
            const int n = count(s);
            const int d = std::abs(i - j);
            // On a closed stretch of 5 pieces, pieces 0 and 4 also meet: d is 4, which is n - 1.
            return d <= 1 || (stretches_[s].Closed && d == n - 1);
        }
        // The meeting points a piece ends on: the first piece has the stretch's first id, the last
        // piece its last. A closed stretch has none.
        const auto ends = [&](int stretch, int piece) {
            std::vector<int> e;
            const auto& ids = stretches_[stretch].Ids;
            if (stretches_[stretch].Closed) {
                return e;
            }
            if (piece == 0) {
                e.push_back(ids.front());
            }
            if (piece == count(stretch) - 1) {
                e.push_back(ids.back());
            }
            return e;
        };
        for (const int a : ends(s, i)) {
            for (const int b : ends(t, j)) {
                if (a == b) {
                    return true;
                }
            }
        }
        return false;
    }

    // Held by reference: the island and positions must outlive the Smoother, which SmoothBorders
    // uses within one call.
    const IslandOutline& island_;
    const Positions& at_;
    std::vector<bool> meeting_;
    std::vector<Stretch> stretches_;
    // Keyed by EdgeKey of a directed edge: the stretch and whether it runs that way.
    std::unordered_map<std::uint64_t, std::pair<int, bool>> of_;
    std::vector<std::vector<Point>> shaped_;
};

} // namespace

// A Smoother is built and used at once, while island and at are still alive.
std::optional<SmoothIsland> SmoothBorders(const IslandOutline& island, const Positions& at) {
    return Smoother(island, at).Smooth();
}

} // namespace layout
