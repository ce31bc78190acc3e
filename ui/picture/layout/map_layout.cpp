#include "map_layout.h"

#include "line_crossings.h"
#include "planar_drawing.h"
#include "stress_layout.h"

#include <algorithm>
#include <cmath>

namespace layout {

namespace {

// Steps from a crossing-free drawing towards another: the share of the way kept is the largest
// multiple of this that crosses nothing.
constexpr int Steps = 20;

double TotalLength(const Positions& at, const std::vector<Line>& lines) {
    double total = 0;
    for (const Line& line : lines) {
        total += std::hypot(at[line.A].X - at[line.B].X, at[line.A].Y - at[line.B].Y);
    }
    return total;
}

Point Centre(const Positions& at) {
    Point centre;
    for (const Point& p : at) {
        centre.X += p.X / static_cast<double>(at.size());
        centre.Y += p.Y / static_cast<double>(at.size());
    }
    return centre;
}

// Passes over the regions, each moved towards its place in the target as far as it stays free.
constexpr int RegionPasses = 12;

// Whether a line at the region crosses any other line.
bool CrossesAt(const Positions& at, const std::vector<Line>& lines,
               const std::vector<std::vector<int>>& linesAt, int region) {
    std::vector<Line> own;
    for (const int i : linesAt[region]) {
        own.push_back(lines[i]);
    }
    for (const Line& line : lines) {
        if (line.A == region || line.B == region) {
            continue;
        }
        own.push_back(line);
        if (CountCrossings(at, own) > 0) {
            return true;
        }
        own.pop_back();
    }
    return false;
}

// The target, moved and scaled onto the drawing; then the drawing moved towards it as far as it
// stays free of crossings: all regions together by the largest share that crosses nothing, then
// each region on its own.
Positions TowardsUncrossed(const Positions& from, const Positions& target,
                           const std::vector<Line>& lines) {
    if (target.size() != from.size()) {
        return from;
    }
    const double fromLength = TotalLength(from, lines);
    const double targetLength = TotalLength(target, lines);
    if (fromLength <= 0 || targetLength <= 0) {
        return from;
    }
    const double scale = fromLength / targetLength;
    const Point a = Centre(from);
    const Point b = Centre(target);
    Positions aligned(from.size());
    for (std::size_t v = 0; v < from.size(); ++v) {
        aligned[v] = {a.X + (target[v].X - b.X) * scale, a.Y + (target[v].Y - b.Y) * scale};
    }
    Positions at = from;
    for (int step = Steps; step > 0; --step) {
        const double t = static_cast<double>(step) / Steps;
        Positions between(from.size());
        for (std::size_t v = 0; v < from.size(); ++v) {
            between[v] = {from[v].X + (aligned[v].X - from[v].X) * t,
                          from[v].Y + (aligned[v].Y - from[v].Y) * t};
        }
        if (CountCrossings(between, lines) == 0) {
            at = between;
            break;
        }
    }
    std::vector<std::vector<int>> linesAt(from.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        linesAt[lines[i].A].push_back(static_cast<int>(i));
        linesAt[lines[i].B].push_back(static_cast<int>(i));
    }
    for (int pass = 0; pass < RegionPasses; ++pass) {
        bool moved = false;
        for (std::size_t v = 0; v < at.size(); ++v) {
            const Point was = at[v];
            for (const double t : {1.0, 0.5, 0.25, 0.1}) {
                at[v] = {was.X + (aligned[v].X - was.X) * t, was.Y + (aligned[v].Y - was.Y) * t};
                if (!CrossesAt(at, lines, linesAt, static_cast<int>(v))) {
                    moved =
                        moved || t * std::hypot(aligned[v].X - was.X, aligned[v].Y - was.Y) > 1e-3;
                    break;
                }
                at[v] = was;
            }
        }
        if (!moved) {
            break;
        }
    }
    return at;
}

// Rows about twice as long as the drawing is high, numbered in reading order, centred.
Positions InRows(int regions) {
    const int perRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(2.0 * regions))));
    const int rows = (regions + perRow - 1) / perRow;
    Positions at(regions);
    for (int v = 0; v < regions; ++v) {
        at[v] = {v % perRow - (perRow - 1) / 2.0, v / perRow - (rows - 1) / 2.0};
    }
    return at;
}

// Its longest extent across, region 1 on the left and towards the top.
Positions Upright(Positions at) {
    const Point centre = Centre(at);
    double xx = 0;
    double yy = 0;
    double xy = 0;
    for (Point& p : at) {
        p.X -= centre.X;
        p.Y -= centre.Y;
        xx += p.X * p.X;
        yy += p.Y * p.Y;
        xy += p.X * p.Y;
    }
    // The main axis of the positions' spread, turned onto the x axis.
    const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (Point& p : at) {
        p = {p.X * c + p.Y * s, -p.X * s + p.Y * c};
    }
    const double flipX = at[0].X > 0 ? -1 : 1;
    const double flipY = at[0].Y > 0 ? -1 : 1;
    for (Point& p : at) {
        p = {p.X * flipX, p.Y * flipY};
    }
    return at;
}

} // namespace

Positions LayOutMap(int regions, const std::vector<Line>& lines) {
    if (regions <= 0) {
        return {};
    }
    if (lines.empty()) {
        return InRows(regions);
    }
    Positions at;
    if (const std::optional<PlanarDrawing> planar = DrawPlanar(regions, lines)) {
        // On the scale of the stress layout, whose lines are about one long.
        at = planar->At;
        const double scale = std::sqrt(static_cast<double>(regions));
        for (Point& p : at) {
            p = {p.X * scale, p.Y * scale};
        }
        at = TowardsUncrossed(at, StressLayout(regions, lines, at, planar->Outline), lines);
        at = TowardsUncrossed(at, StressLayout(regions, lines, at), lines);
    } else {
        at = StressLayout(regions, lines);
        if (at.empty()) {
            at = InRows(regions);
        }
    }
    return Upright(at);
}

} // namespace layout
