#pragma once

// A quick colouring that gives the fewest-colours search its first upper bound, the order it
// takes regions in, and colour numbers made compact.

#include "core/model/bit_set.h"

#include <vector>

// Colours regions 1..n in DSATUR order (most colours around first, then most uncoloured
// neighbours), each with the smallest colour free. colours has n + 1 entries. Returns the number
// of colours used.
int DsaturColouring(int n, const BitSet* neighbours, std::vector<int>& colours);

// The region of `uncoloured` that DSATUR takes next: the one with most colours around it
// (saturation[v], a set of colours), then most uncoloured neighbours, then the lowest.
int MostSaturated(BitSet uncoloured, const BitSet* saturation, const BitSet* neighbours);

// Renumbers the colours of `regions` to 1..m in order of their first region and returns m.
int CompactColours(BitSet regions, std::vector<int>& colours);
