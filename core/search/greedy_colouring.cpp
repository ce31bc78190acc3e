/*
 * Colours a map greedily in DSATUR order, picks DSATUR's next region, and renumbers colours
 * compactly. DsaturColouring keeps for each region the set of colours on its coloured neighbours,
 * and MostSaturated reads it.
 */
#include "greedy_colouring.h"

#include "core/model/map_borders.h"

#include <algorithm>
#include <array>

int DsaturColouring(int n, const BitSet* neighbours, std::vector<int>& colours) {
    std::array<BitSet, MaxVertexCount + 1> around{};
    BitSet uncoloured = BitsUpTo(n);
    int used = 0;
    while (uncoloured != 0) {
        const int best = MostSaturated(uncoloured, around.data(), neighbours);
        // Bit 0 is forced into the mask so colours start at 1: with {1, 2} around, the mask 0b111
        // leaves 3.
        const int c = LowestOf(~(around[best] | 1));
        colours[best] = c;
        used = std::max(used, c);
        uncoloured &= ~BitOf(best);
        for (BitSet r = neighbours[best] & uncoloured; r != 0; r &= r - 1) {
            around[LowestOf(r)] |= BitOf(c);
        }
    }
    return used;
}

int MostSaturated(BitSet uncoloured, const BitSet* saturation, const BitSet* neighbours) {
    int best = 0;
    int bestSaturation = -1;
    int bestDegree = -1;
    for (BitSet r = uncoloured; r != 0; r &= r - 1) {
        const int v = LowestOf(r);
        const int colours = CountOf(saturation[v]);
        // Ties go to the lowest region, because a later one must beat the degree strictly. An
        // empty set returns 0.
        if (colours < bestSaturation) {
            continue;
        }
        const int degree = CountOf(neighbours[v] & uncoloured);
        if (colours > bestSaturation || degree > bestDegree) {
            best = v;
            bestSaturation = colours;
            bestDegree = degree;
        }
    }
    return best;
}

int CompactColours(BitSet regions, std::vector<int>& colours) {
    std::array<int, MaxVertexCount + 2> renamed{};
    int count = 0;
    for (BitSet r = regions; r != 0; r &= r - 1) {
        int& c = colours[LowestOf(r)];
        // For example, colours 3, 1, 3, 2 become 1, 2, 1, 3.
        if (renamed[c] == 0) {
            renamed[c] = ++count;
        }
        c = renamed[c];
    }
    return count;
}
