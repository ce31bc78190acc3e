// A crossing-free drawing spread where crowded (PrEd), still crossing-free.
#include "uncrowded_drawing.h"

#include "line_crossings.h"
#include "plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace layout {

namespace {

// Regions nearer than this share of the spacing they would have if they shared the drawing's box
// evenly are crowded and push each other apart; a line pushes a region nearer than the share
// LineReach of that.
constexpr double CrowdedShare = 0.5;
constexpr double LineReach = 0.4;
// Rounds of moves, every so many checked for crossings, and how far a region may move in one,
// as a share of the crowded spacing.
constexpr int Rounds = 600;
constexpr int CheckEvery = 10;
constexpr double MostMove = 0.1;
// Of the way to anything it could meet, how much a region and a line's ends may move: a third
// each keeps them apart.
constexpr double SafeShare = 0.33;

// The square of the distance, the nearest point of the segment with it.
double Distance2ToSegment(Point q, Point a, Point b, Point& nearest) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((q.X - a.X) * dx + (q.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0;
    nearest = {a.X + t * dx, a.Y + t * dy};
    return (q.X - nearest.X) * (q.X - nearest.X) + (q.Y - nearest.Y) * (q.Y - nearest.Y);
}

} // namespace

Positions Uncrowded(const Positions& at, const std::vector<Line>& lines,
                    const std::stop_token& stop) {
    const int n = static_cast<int>(at.size());
    Positions p = at;
    if (n >= 3) {
        const Bounds box = BoundsOf(p);
        // Crowded: nearer than a share of the spacing the regions would have if they shared the
        // drawing's box evenly.
        const double spacing = CrowdedShare * std::max(std::sqrt(box.Width() * box.Height() / n),
                                                       std::max(box.Width(), box.Height()) / n);
        std::vector<Point> push(n);
        std::vector<double> room(n);
        double caution = 1;
        Positions checked = p;
        for (int round = 0; round < Rounds && !stop.stop_requested(); ++round) {
            std::fill(push.begin(), push.end(), Point{});
            // room holds squared distances until the moves.
            std::fill(room.begin(), room.end(), 1e300);
            for (int a = 0; a < n; ++a) {
                for (int b = a + 1; b < n; ++b) {
                    const double dx = p[a].X - p[b].X;
                    const double dy = p[a].Y - p[b].Y;
                    const double d2 = dx * dx + dy * dy;
                    room[a] = std::min(room[a], d2);
                    room[b] = std::min(room[b], d2);
                    if (d2 < spacing * spacing) {
                        const double d = std::max(std::sqrt(d2), 1e-300);
                        const double f = (spacing - d) / d;
                        push[a] = {push[a].X + dx * f, push[a].Y + dy * f};
                        push[b] = {push[b].X - dx * f, push[b].Y - dy * f};
                    }
                }
            }
            const double reach = LineReach * spacing;
            for (const Line& line : lines) {
                for (int v = 0; v < n; ++v) {
                    if (v == line.A || v == line.B) {
                        continue;
                    }
                    Point nearest;
                    const double d2 = Distance2ToSegment(p[v], p[line.A], p[line.B], nearest);
                    room[v] = std::min(room[v], d2);
                    room[line.A] = std::min(room[line.A], d2);
                    room[line.B] = std::min(room[line.B], d2);
                    if (d2 < reach * reach && d2 > 0) {
                        // Growing without bound as the region nears the line.
                        const double d = std::sqrt(d2);
                        const double f = (reach - d) * reach / (d * d);
                        const Point away{(p[v].X - nearest.X) * f, (p[v].Y - nearest.Y) * f};
                        push[v] = {push[v].X + away.X, push[v].Y + away.Y};
                        for (const int w : {line.A, line.B}) {
                            push[w] = {push[w].X - away.X / 2, push[w].Y - away.Y / 2};
                        }
                    }
                }
            }
            for (double& r : room) {
                r = SafeShare * std::sqrt(r);
            }
            const double most = MostMove * spacing * (1 - static_cast<double>(round) / Rounds);
            double moved = 0;
            for (int v = 0; v < n; ++v) {
                const double length = Distance(push[v], {0, 0});
                if (length == 0) {
                    continue;
                }
                const double step = caution * std::min({length, most, room[v]});
                p[v] = {p[v].X + push[v].X / length * step, p[v].Y + push[v].Y / length * step};
                moved = std::max(moved, step);
            }
            // Where the arithmetic runs out, a region this near a line may land on its far side:
            // now and then the drawing is checked, and if so the rounds since undone and the
            // rest taken in shorter steps.
            const bool last = moved < 1e-4 * spacing || round + 1 == Rounds;
            if (round % CheckEvery == 0 || last) {
                if (CountCrossings(p, lines) > 0) {
                    p = checked;
                    caution /= 2;
                    if (caution < 1e-3) {
                        break;
                    }
                    continue;
                }
                checked = p;
            }
            if (last) {
                break;
            }
        }
    }
    const double scale = 1 / MiddleLength(p, lines);
    for (Point& q : p) {
        q = {q.X * scale, q.Y * scale};
    }
    return p;
}

} // namespace layout
