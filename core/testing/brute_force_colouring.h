#pragma once

// Colourings found the plainest way, sharing nothing with the searches they check.

#include "core/model/bit_set.h"

#include <vector>

// Whether regions 1..n (neighbours[v], symmetric) can be coloured with colours 1..k: plain
// backtracking in region order, each region trying every colour. On true, colours (n + 1
// entries) holds such a colouring.
bool BruteForceColourable(int n, const std::vector<BitSet>& neighbours, int k,
                          std::vector<int>& colours);

// The fewest colours regions 1..n need, by asking the above for k = 0, 1, 2, ...
int BruteForceFewest(int n, const std::vector<BitSet>& neighbours);
