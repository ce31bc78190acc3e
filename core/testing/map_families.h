#pragma once

// Generated maps with known colouring properties, as border lists, for the tests and benchmarks of
// the fewest-colours search.

#include "core/model/bit_set.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

struct GeneratedMap {
    std::string Name;
    int Regions = 0;
    // Each border once, as (a, b) with 1 <= a < b <= Regions.
    std::vector<std::pair<int, int>> Borders;
};

// Each pair of regions borders with the given probability.
GeneratedMap RandomMap(std::mt19937& random, int regions, double density);

// A maximal planar map (a random triangulation), regions numbered at random.
GeneratedMap PlanarMap(std::mt19937& random, int regions);

// The squares of a board, bordering when a queen moves between them.
GeneratedMap QueensMap(int rows, int columns);

// Mycielski's construction applied `steps` times to a single border: no three regions border each
// other, yet steps + 2 colours are needed; 5, 11, 23, 47, 95 regions for steps 1..5.
GeneratedMap MycielskiMap(int steps);

// Two rows of `half` regions, each bordering all of the other row but its partner: two colours do,
// though first fit in the interleaved numbering needs `half`.
GeneratedMap CrownMap(int half);

// Regions dealt into `colours` classes, borders only between classes (with the given
// probability): at most `colours` colours needed.
GeneratedMap PlantedMap(std::mt19937& random, int regions, int colours, double density);

// neighbours[v] for v in 1..Regions; entry 0 empty.
std::vector<BitSet> NeighboursOf(const GeneratedMap& map);

// Makes the map the model: its regions, and both entries of each of its borders.
void UseGeneratedMap(const GeneratedMap& map);
