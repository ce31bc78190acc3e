#pragma once

// Once a search has shown that a map cannot be coloured with k - 1 colours: a part of it that
// already cannot, small enough on everyday maps to check by hand (the built-in map's is a region
// with the nine around it, which form a ring of odd length).

#include "core/model/bit_set.h"

#include <cstdint>
#include <stop_token>
#include <vector>

// Regions that alone cannot be coloured with k - 1 colours, where regions 1..n cannot (colours,
// n + 1 entries, colour them with k). Found by leaving out one region after another as long as
// what is left still cannot: no region can then be left out, unless the question whether it
// could took more than `nodes` search nodes, or a stop was requested.
BitSet CriticalRegions(int n, const BitSet* neighbours, int k, const std::vector<int>& colours,
                       std::uint64_t nodes, std::stop_token stop);
