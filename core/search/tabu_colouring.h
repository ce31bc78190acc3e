#pragma once

// Local search for a colouring with fewer colours, which lowers the fewest-colours search's
// upper bound in milliseconds on maps where the exact methods would take far longer to.

#include "core/model/bit_set.h"

#include <cstdint>
#include <functional>
#include <vector>

// Tabu search (Hertz and de Werra's tabucol) for a colouring of regions 1..n with colours 1..k,
// starting from colours (a colour above k is dealt afresh first). True when one was found,
// colours then holding it; false after `moves` moves or once stopped() (asked every thousand
// moves), colours then unchanged.
bool TabuColouring(int n, const BitSet* neighbours, int k, std::uint64_t moves, std::uint32_t seed,
                   const std::function<bool()>& stopped, std::vector<int>& colours);
