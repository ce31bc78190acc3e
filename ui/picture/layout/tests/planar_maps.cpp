// Generators of planar maps for the countries' tests and pictures.
#include "planar_maps.h"

#include "core/model/built_in_map.h"
#include "core/testing/random_triangulation.h"

#include <cmath>
#include <random>

namespace layout {

PlanarMap BuiltInPlanarMap() {
    PlanarMap map{"the built-in map", BuiltInVertexCount, {}};
    for (const Border& border : BuiltInMap) {
        // Built-in borders number regions from 1, so each end is shifted down by 1 to the 0-based
        // index that Line uses.
        map.Lines.push_back({border.A - 1, border.B - 1});
    }
    return map;
}

PlanarMap VoronoiMap(int regions, unsigned seed) {
    constexpr double Width = 150;
    constexpr double Height = 100;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, Width);
    std::uniform_real_distribution<double> y(0, Height);
    std::vector<std::pair<double, double>> seeds(regions);
    for (auto& s : seeds) {
        s = {x(random), y(random)};
    }
    PlanarMap map{
        std::to_string(regions) + " Voronoi cells, seed " + std::to_string(seed), regions, {}};
    // Two cells meet along the stretch of the line halfway between their points that is nearer
    // them than any other point, clipped to the rectangle: border if that stretch is not empty.
    for (int a = 0; a < regions; ++a) {
        for (int b = a + 1; b < regions; ++b) {
            const auto [ax, ay] = seeds[a];
            const auto [bx, by] = seeds[b];
            // m is the midpoint of the two points and d is b - a turned a quarter turn, so m + t d
            // runs along their perpendicular bisector.
            const double mx = (ax + bx) / 2;
            const double my = (ay + by) / 2;
            const double dx = -(by - ay);
            const double dy = bx - ax;
            // The interval of t starts practically unbounded, and each keep call narrows it.
            double low = -1e18;
            double high = 1e18;
            // Where m + t d satisfies n . (m + t d) <= c, as a limit on t.
            const auto keep = [&](double nx, double ny, double c) {
                // n.(m + t d) <= c becomes t*along <= at: a positive along caps t, a negative one
                // flips the inequality into a floor, and a zero one (parallel) either always holds
                // or, when at < 0, never holds and empties the interval.
                const double along = nx * dx + ny * dy;
                const double at = c - (nx * mx + ny * my);
                if (along > 0) {
                    high = std::min(high, at / along);
                } else if (along < 0) {
                    low = std::max(low, at / along);
                } else if (at < 0) {
                    high = -1e18;
                }
            };
            // These are x >= 0, x <= Width, y >= 0 and y <= Height. For a=(0,0) and b=(2,0) alone,
            // m=(1,0) and d=(0,2); y >= 0 gives low=0 and y <= 100 gives high=50, so the border
            // runs from y=0 to y=100.
            keep(-1, 0, 0);
            keep(1, 0, Width);
            keep(0, -1, 0);
            keep(0, 1, Height);
            for (int c = 0; c < regions; ++c) {
                if (c == a || c == b) {
                    continue;
                }
                // Nearer a than c: 2 (c - a) . p <= |c|^2 - |a|^2.
                const auto [cx, cy] = seeds[c];
                // Expanding |p-a|^2 <= |p-c|^2 gives this; on the bisector p is as near b as a, so
                // this one test also covers b.
                keep(2 * (cx - ax), 2 * (cy - ay), cx * cx + cy * cy - ax * ax - ay * ay);
            }
            // Cells that meet at only a single point leave high - low at about 0 and get no
            // border.
            if (high - low > 1e-9) {
                map.Lines.push_back({a, b});
            }
        }
    }
    return map;
}

PlanarMap GridMap(int width, int height) {
    PlanarMap map{
        "grid " + std::to_string(width) + "x" + std::to_string(height), width * height, {}};
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const int v = r * width + c;
            // Only the right and lower neighbours are linked, so each border appears once; a 3x3
            // grid gets 6 + 6 = 12 lines.
            if (c + 1 < width) {
                map.Lines.push_back({v, v + 1});
            }
            if (r + 1 < height) {
                map.Lines.push_back({v, v + width});
            }
        }
    }
    return map;
}

PlanarMap DiagonalGridMap(int width, int height, unsigned seed) {
    PlanarMap map = GridMap(width, height);
    map.Name += " with diagonals, seed " + std::to_string(seed);
    std::mt19937 random(seed);
    std::bernoulli_distribution way(0.5);
    // Each square with corners v, v+1, v+width and v+width+1 gets exactly one diagonal, either v
    // to v+width+1 or v+1 to v+width.
    for (int r = 0; r + 1 < height; ++r) {
        for (int c = 0; c + 1 < width; ++c) {
            const int v = r * width + c;
            if (way(random)) {
                map.Lines.push_back({v, v + width + 1});
            } else {
                map.Lines.push_back({v + 1, v + width});
            }
        }
    }
    return map;
}

PlanarMap TriangulationMap(int regions, unsigned seed) {
    std::mt19937 random(seed);
    PlanarMap map{std::to_string(regions) + "-region triangulation, seed " + std::to_string(seed),
                  regions,
                  {}};
    for (const auto& [a, b] : RandomTriangulation(random, regions)) {
        map.Lines.push_back({a, b});
    }
    return map;
}

PlanarMap TreeMap(int regions, unsigned seed) {
    std::mt19937 random(seed);
    PlanarMap map{
        std::to_string(regions) + "-region tree, seed " + std::to_string(seed), regions, {}};
    for (int v = 1; v < regions; ++v) {
        // Every region v joins one earlier region chosen uniformly, so the map is connected with
        // regions-1 lines, and one or zero regions give no lines.
        map.Lines.push_back({std::uniform_int_distribution<int>(0, v - 1)(random), v});
    }
    return map;
}

PlanarMap WithHangers(PlanarMap map, int trees, unsigned seed) {
    std::mt19937 random(seed);
    map.Name += ", " + std::to_string(trees) + " pieces hung on it";
    // Roots are drawn only from the regions before the first hanger, never from pieces already
    // hung.
    const int base = map.Regions;
    for (int t = 0; t < trees; ++t) {
        const int root = std::uniform_int_distribution<int>(0, base - 1)(random);
        // In turn a leaf, a path of two, and a triangle hung by one corner.
        const int size = 1 + t % 3;
        // New regions are numbered after every existing one, and Regions grows by size afterwards
        // so the next piece starts past these.
        const int first = map.Regions;
        map.Lines.push_back({root, first});
        if (size >= 2) {
            map.Lines.push_back({first, first + 1});
        }
        if (size == 3) {
            map.Lines.push_back({first, first + 2});
            map.Lines.push_back({first + 1, first + 2});
        }
        map.Regions += size;
    }
    return map;
}

PlanarMap Together(const std::vector<PlanarMap>& maps, int lone) {
    PlanarMap all{"", 0, {}};
    for (const PlanarMap& map : maps) {
        all.Name += (all.Name.empty() ? "" : " + ") + map.Name;
        for (const Line& line : map.Lines) {
            // Each map's lines are offset by the regions placed before it; for two 3x3 grids the
            // second's 0-1 becomes 9-10.
            all.Lines.push_back({line.A + all.Regions, line.B + all.Regions});
        }
        all.Regions += map.Regions;
    }
    // Lone regions are numbered last and get no lines.
    all.Name += " + " + std::to_string(lone) + " lone regions";
    all.Regions += lone;
    return all;
}

} // namespace layout
