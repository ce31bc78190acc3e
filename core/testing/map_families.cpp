#include "map_families.h"

#include "random_triangulation.h"

#include "core/model/map_model.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

GeneratedMap RandomMap(std::mt19937& random, int regions, double density) {
    GeneratedMap map{"random " + std::to_string(regions) + " at " +
                         std::to_string(static_cast<int>(density * 100 + 0.5)) + "%",
                     regions,
                     {}};
    std::bernoulli_distribution border(density);
    for (int a = 1; a <= regions; ++a) {
        for (int b = a + 1; b <= regions; ++b) {
            if (border(random)) {
                map.Borders.emplace_back(a, b);
            }
        }
    }
    return map;
}

GeneratedMap PlanarMap(std::mt19937& random, int regions) {
    GeneratedMap map{"planar " + std::to_string(regions), regions, {}};
    std::vector<int> label(regions);
    std::iota(label.begin(), label.end(), 1);
    std::shuffle(label.begin(), label.end(), random);
    for (const auto& [a, b] : RandomTriangulation(random, regions)) {
        map.Borders.emplace_back(std::min(label[a], label[b]), std::max(label[a], label[b]));
    }
    std::sort(map.Borders.begin(), map.Borders.end());
    return map;
}

GeneratedMap QueensMap(int rows, int columns) {
    GeneratedMap map{
        "queens " + std::to_string(rows) + "x" + std::to_string(columns), rows * columns, {}};
    for (int a = 0; a < rows * columns; ++a) {
        for (int b = a + 1; b < rows * columns; ++b) {
            const int dr = a / columns - b / columns;
            const int dc = a % columns - b % columns;
            if (dr == 0 || dc == 0 || std::abs(dr) == std::abs(dc)) {
                map.Borders.emplace_back(a + 1, b + 1);
            }
        }
    }
    return map;
}

GeneratedMap MycielskiMap(int steps) {
    std::vector<std::pair<int, int>> borders = {{0, 1}};
    int size = 2;
    for (int step = 0; step < steps; ++step) {
        const std::vector<std::pair<int, int>> old = borders;
        for (const auto& [a, b] : old) {
            borders.emplace_back(a, size + b);
            borders.emplace_back(b, size + a);
        }
        for (int v = 0; v < size; ++v) {
            borders.emplace_back(size + v, 2 * size);
        }
        size = 2 * size + 1;
    }
    GeneratedMap map{"Mycielski " + std::to_string(steps), size, {}};
    for (const auto& [a, b] : borders) {
        map.Borders.emplace_back(std::min(a, b) + 1, std::max(a, b) + 1);
    }
    std::sort(map.Borders.begin(), map.Borders.end());
    return map;
}

GeneratedMap CrownMap(int half) {
    // Region 2i - 1 is in one row and 2i in the other: partners are numbered next to each other.
    GeneratedMap map{"crown " + std::to_string(half), 2 * half, {}};
    for (int i = 1; i <= half; ++i) {
        for (int j = 1; j <= half; ++j) {
            if (i != j) {
                map.Borders.emplace_back(std::min(2 * i - 1, 2 * j), std::max(2 * i - 1, 2 * j));
            }
        }
    }
    std::sort(map.Borders.begin(), map.Borders.end());
    return map;
}

GeneratedMap PlantedMap(std::mt19937& random, int regions, int colours, double density) {
    GeneratedMap map{
        "planted " + std::to_string(colours) + " in " + std::to_string(regions), regions, {}};
    std::vector<int> colour(regions + 1);
    std::uniform_int_distribution<int> deal(1, colours);
    for (int v = 1; v <= regions; ++v) {
        colour[v] = deal(random);
    }
    std::bernoulli_distribution border(density);
    for (int a = 1; a <= regions; ++a) {
        for (int b = a + 1; b <= regions; ++b) {
            if (colour[a] != colour[b] && border(random)) {
                map.Borders.emplace_back(a, b);
            }
        }
    }
    return map;
}

std::vector<BitSet> NeighboursOf(const GeneratedMap& map) {
    std::vector<BitSet> neighbours(map.Regions + 1, 0);
    for (const auto& [a, b] : map.Borders) {
        neighbours[a] |= BitOf(b);
        neighbours[b] |= BitOf(a);
    }
    return neighbours;
}

void UseGeneratedMap(const GeneratedMap& map) {
    VertexCount = map.Regions;
    SizeModel(map.Regions);
    for (const auto& [a, b] : map.Borders) {
        Adjacency[a][b] = 1;
        Adjacency[b][a] = 1;
    }
}
