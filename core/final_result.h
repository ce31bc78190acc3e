#pragma once

#include <vector>

// The colouring the exhaustive search would report last, found without enumerating.
struct FinalColouring {
    int ColourCount = 0;
    std::vector<int> Colours; // [1..N]; entry 0 unused
};

// Reads VertexCount and Adjacency (only entries Adjacency[a][b] with a > b that equal 1 are
// borders, exactly as the search consults them). Returns false, leaving result unspecified,
// when StopRequested() becomes true meanwhile. Does not touch Colours, ColourCount, MaxColours
// or Searching.
bool FindFinalColouring(FinalColouring& result);
