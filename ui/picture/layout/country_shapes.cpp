// A map drawn as countries: its islands cut, smoothed and set in rows.
#include "country_shapes.h"

#include "border_smoothing.h"
#include "island_countries.h"
#include "line_crossings.h"
#include "map_layout.h"
#include "plane_geometry.h"
#include "uncrowded_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace layout {

namespace {

// A lone region's island: round, about as far across as a country inland, its coast worn.
constexpr double LoneRadius = 0.5;
constexpr int LonePoints = 24;
// The sea between islands, and the rows they stand in about this many times wider than high.
constexpr double Strait = 0.4;
constexpr double RowsWide = 2;
// Turns tried for the least box round the coasts, over a quarter turn.
constexpr int TurnSteps = 90;

// Regions holds the map's region numbers; At and the countries of Land are indexed by place in
// Regions.
struct Island {
    std::vector<int> Regions;
    Positions At;
    SmoothIsland Land;
};

// Union-find over the lines; the groups come out ordered by their least region, each group's
// regions ascending. Line ends must lie in 0 to regions less one.
std::vector<std::vector<int>> Groups(int regions, const std::vector<Line>& lines) {
    std::vector<int> root(regions);
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&](int v) {
        while (root[v] != v) {
            // Path halving: each step points v at its grandparent.
            v = root[v] = root[root[v]];
        }
        return v;
    };
    for (const Line& line : lines) {
        const int a = find(line.A);
        const int b = find(line.B);
        // The larger root is pointed at the smaller, so a group's root is always its least region.
        root[std::max(a, b)] = std::min(a, b);
    }
    std::vector<std::vector<int>> groups;
    std::vector<int> group(regions, -1);
    for (int v = 0; v < regions; ++v) {
        int& g = group[find(v)];
        if (g < 0) {
            g = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[g].push_back(v);
    }
    return groups;
}

SmoothIsland LoneIsland(Point at) {
    Ring coast;
    for (int k = 0; k < LonePoints; ++k) {
        // A little wobble, the same each time, so that it looks like land rather than a disc.
        const double angle = 2 * std::numbers::pi * k / LonePoints;
        // The radius stays between 0.45 and 0.55; at angle 0 it is 0.5 * (1 + 0.06 * sin 1), about
        // 0.525.
        const double r =
            LoneRadius * (1 + 0.06 * std::sin(3 * angle + 1) + 0.04 * std::sin(5 * angle));
        coast.push_back({at.X + r * std::cos(angle), at.Y + r * std::sin(angle)});
    }
    // One country, with no enclaves, whose outline is also the coast.
    return {{{coast, {}}}, coast};
}

// drawn: the island's drawing by LayOutMap if it is made already.
std::optional<Island> DrawIsland(std::vector<int> regions, const std::vector<Line>& lines,
                                 const std::stop_token& stop, const Positions* drawn) {
    // Region number to place in this group, -1 for regions outside it; sized by the group's
    // largest region.
    std::vector<int> local(*std::max_element(regions.begin(), regions.end()) + 1, -1);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        local[regions[i]] = static_cast<int>(i);
    }
    std::vector<Line> own;
    for (const Line& line : lines) {
        // Groups put both ends of each line in the same group, so checking A is enough.
        if (line.A < static_cast<int>(local.size()) && local[line.A] >= 0) {
            own.push_back({local[line.A], local[line.B]});
        }
    }
    const int n = static_cast<int>(regions.size());
    // A drawing given is used as it stands; otherwise LayOutMap lays the group out.
    Island island{std::move(regions), drawn != nullptr ? *drawn : LayOutMap(n, own), {}};
    // A lone region is not cut; it gets a round island of its own.
    if (n == 1) {
        island.Land = LoneIsland(island.At[0]);
        return island;
    }
    // A drawing whose lines cross cannot be cut into countries.
    if (CountCrossings(island.At, own) > 0) {
        return std::nullopt;
    }
    // Uncrowded may stop early when asked to, so the stop is checked after it.
    island.At = Uncrowded(island.At, own, stop);
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    const std::optional<IslandOutline> outline = CutIsland(island.At, own);
    if (!outline || stop.stop_requested()) {
        return std::nullopt;
    }
    // Smoothing checks the moved positions, which are the ones drawn.
    std::optional<SmoothIsland> land = SmoothBorders(*outline, island.At);
    if (!land) {
        return std::nullopt;
    }
    island.Land = std::move(*land);
    return island;
}

void Move(Island& island, double dx, double dy) {
    const auto move = [&](Ring& ring) {
        for (Point& p : ring) {
            p = {p.X + dx, p.Y + dy};
        }
    };
    move(island.At);
    move(island.Land.Coast);
    for (Country& c : island.Land.Countries) {
        move(c.Outline);
        for (Ring& e : c.Enclaves) {
            move(e);
        }
    }
}

// The islands in rows in the order of their first regions, the whole centred on the origin.
void Arrange(std::vector<Island>& islands) {
    std::vector<Bounds> boxes;
    double area = 0;
    double widest = 0;
    for (const Island& island : islands) {
        boxes.push_back(BoundsOf(island.Land.Coast));
        area += (boxes.back().Width() + Strait) * (boxes.back().Height() + Strait);
        widest = std::max(widest, boxes.back().Width());
    }
    const double rowWidth = std::max(widest, std::sqrt(RowsWide * area));
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (std::size_t i = 0; i < islands.size(); ++i) {
        // Only when the row already holds an island: one wider than the row starts it alone rather
        // than leaving an empty row.
        if (x > 0 && x + boxes[i].Width() > rowWidth) {
            x = 0;
            y += rowHeight + Strait;
            rowHeight = 0;
        }
        // Puts the island's box with its left and top at x and y.
        Move(islands[i], x - boxes[i].Left, y - boxes[i].Top);
        x += boxes[i].Width() + Strait;
        rowHeight = std::max(rowHeight, boxes[i].Height());
    }
    Bounds all;
    for (const Island& island : islands) {
        for (const Point& p : island.Land.Coast) {
            all.Add(p);
        }
    }
    // The middle of the box round all coasts is moved to the origin.
    const Point middle = all.Middle();
    for (Island& island : islands) {
        Move(island, -middle.X, -middle.Y);
    }
}

// The whole turned so that the box round its coasts is the least, and wider than high.
void TurnToLeastBox(CountryMap& map) {
    std::vector<Point> coast;
    for (const Ring& ring : map.Coasts) {
        coast.insert(coast.end(), ring.begin(), ring.end());
    }
    const auto box = [&](double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        Bounds turned;
        for (const Point& p : coast) {
            turned.Add({p.X * c - p.Y * s, p.X * s + p.Y * c});
        }
        return std::pair{turned.Width(), turned.Height()};
    };
    double best = 0;
    double least = 1e300;
    for (int step = 0; step < TurnSteps; ++step) {
        // Steps of a degree from 0 up to just under a quarter turn; a quarter turn gives the same
        // box with its sides swapped.
        const double angle = std::numbers::pi / 2 * step / TurnSteps;
        const auto [width, height] = box(angle);
        // Only a clearly smaller area replaces the best, so near ties keep the smaller turn.
        if (width * height < least * (1 - 1e-9)) {
            least = width * height;
            best = angle;
        }
    }
    // A quarter turn more swaps the sides, making the box wider than high.
    if (const auto [width, height] = box(best); height > width) {
        best += std::numbers::pi / 2;
    }
    if (best == 0) {
        return;
    }
    const double c = std::cos(best);
    const double s = std::sin(best);
    const auto turn = [&](Ring& ring) {
        for (Point& p : ring) {
            p = {p.X * c - p.Y * s, p.X * s + p.Y * c};
        }
    };
    turn(map.At);
    for (Ring& ring : map.Coasts) {
        turn(ring);
    }
    for (Country& country : map.Countries) {
        turn(country.Outline);
        for (Ring& enclave : country.Enclaves) {
            turn(enclave);
        }
    }
}

} // namespace

std::optional<CountryMap> DrawCountries(int regions, const std::vector<Line>& lines,
                                        std::stop_token stop, const Positions& drawn) {
    CountryMap map;
    // No regions gives an empty map, not nothing.
    if (regions <= 0) {
        return map;
    }
    std::vector<Island> islands;
    std::vector<std::vector<int>> groups = Groups(regions, lines);
    // The whole map one island: its drawing is the one given, if any.
    const Positions* whole =
        groups.size() == 1 && static_cast<int>(drawn.size()) == regions ? &drawn : nullptr;
    for (std::vector<int>& group : groups) {
        std::optional<Island> island = DrawIsland(std::move(group), lines, stop, whole);
        // One island that cannot be drawn leaves the whole map undrawn.
        if (!island) {
            return std::nullopt;
        }
        islands.push_back(std::move(*island));
    }
    // A single island is not moved or centred here.
    if (islands.size() > 1) {
        Arrange(islands);
    }
    map.At.resize(regions);
    map.Countries.resize(regions);
    for (Island& island : islands) {
        for (std::size_t i = 0; i < island.Regions.size(); ++i) {
            // Places in an island are turned back into the map's region numbers.
            map.At[island.Regions[i]] = island.At[i];
            map.Countries[island.Regions[i]] = std::move(island.Land.Countries[i]);
        }
        map.Coasts.push_back(std::move(island.Land.Coast));
    }
    TurnToLeastBox(map);
    return map;
}

} // namespace layout
