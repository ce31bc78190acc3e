#pragma once

// The map model's borders as sets: what the colouring searches other than the exhaustive one
// work on.

#include "core/model/bit_set.h"

#include <vector>

struct ModelBorders {
    int Count = 0;
    // [0..Count]; entry 0 empty. Symmetric.
    std::vector<BitSet> Neighbours;
};

// Reads VertexCount and Adjacency once: regions a > b border when Adjacency[a][b] is 1, exactly as
// the search tests them.
ModelBorders BordersOfModel();
