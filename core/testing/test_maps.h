#pragma once

#include "core/model/built_in_map.h"
#include "core/model/map_model.h"

#include <random>
#include <utility>
#include <vector>

// Maps for tests, written straight into the model.

// N regions with exactly the given matrix entries set to 1, each as Adjacency[a][b].
inline void UseMap(int n, const std::vector<std::pair<int, int>>& entries) {
    VertexCount = n;
    SizeModel(n);
    for (const auto& [a, b] : entries) {
        Adjacency[a][b] = 1;
    }
}

// N regions whose only border is 1-2: regions 3..N then take colour 1 or 2 freely.
inline void UseSingleBorderMap(int n) {
    UseMap(n, {{1, 2}, {2, 1}});
}

// The built-in map with `free` regions after it that border nothing: each multiplies the
// colourings.
inline void UseBuiltInMapWithFree(int free) {
    VertexCount = BuiltInVertexCount + free;
    SizeModel(VertexCount);
    for (const Border& border : BuiltInMap) {
        Adjacency[border.A][border.B] = 1;
        Adjacency[border.B][border.A] = 1;
    }
}

// Every entry, diagonal included, set independently: not necessarily symmetric.
inline void UseRandomMap(std::mt19937& random, int n, double density) {
    VertexCount = n;
    SizeModel(n);
    std::bernoulli_distribution border(density);
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            Adjacency[a][b] = border(random) ? 1 : 0;
        }
    }
}
