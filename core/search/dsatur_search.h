#pragma once

// Exact colouring by DSATUR branch and bound (Brélaz; Sewell's tie-breaking left out): the most
// saturated region is branched on, over the colours already used and one new one, below the best
// count found so far.

#include "core/model/bit_set.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

// Called with each better colouring of the regions searched and its colour count.
using BetterColouring = std::function<void(const std::vector<int>& colours, int count)>;

// Looks for colourings of `regions` with fewer than `count` colours, best holding one with
// `count` on entry (each improvement is put there and passed to better). The regions of clique
// (a clique inside regions) get colours 1..|clique| first. Gives up looking below `floor`
// colours, and after `nodes` search nodes. True when the search was complete: `count` is then
// the fewest colours of regions, or at most floor.
bool DsaturMinimise(int n, const BitSet* neighbours, BitSet regions, BitSet clique, int floor,
                    std::vector<int>& best, int& count, std::stop_token stop,
                    const BetterColouring& better, std::uint64_t nodes = UINT64_MAX);
