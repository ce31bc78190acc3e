#pragma once

#include <cstdint>
#include <vector>

// The colouring the exhaustive search would report last, found without enumerating.
struct FinalColouring {
    int ColourCount = 0;
    std::vector<int> Colours; // [1..N]; entry 0 unused
};

// Reads VertexCount and Adjacency (only entries Adjacency[a][b] with a > b that equal 1 are
// borders, exactly as the search consults them). Returns false, leaving result unspecified,
// when StopRequested() (colouring_search.h) becomes true meanwhile; it looks often enough that a
// stop takes effect within about a millisecond. Does not touch Colours, ColourCount, MaxColours
// or Searching.
bool FindFinalColouring(FinalColouring& result);

// The same, with a question left to the SAT solver once the quick search has spent `nodes` nodes
// on it (FindFinalColouring allows some thousands): 0 leaves nearly all of them to it.
bool FindFinalColouring(FinalColouring& result, std::uint64_t nodes);
