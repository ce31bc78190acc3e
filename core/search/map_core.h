#pragma once

// The part of a map that a search for k or more colours must look at: a region with fewer than
// k neighbours can always be coloured after them, so it is set aside, repeatedly.

#include "core/model/bit_set.h"

#include <vector>

struct MapCore {
    BitSet Regions = 0;
    // The regions set aside, in the order they were.
    std::vector<int> SetAside;
};

MapCore CoreForColours(int n, const BitSet* neighbours, int k);

// Gives each set-aside region, the last set aside first, the smallest colour its neighbours
// leave: at most k, once the core holds a colouring.
void ColourSetAside(const MapCore& core, const BitSet* neighbours, std::vector<int>& colours);
