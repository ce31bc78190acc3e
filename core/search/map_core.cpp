/*
 * Sets aside, again and again, regions with fewer than k neighbours among those left; the core is
 * what remains. ColourSetAside then colours them in reverse order within k colours.
 */
#include "map_core.h"

#include "core/model/map_borders.h"

#include <array>

MapCore CoreForColours(int n, const BitSet* neighbours, int k) {
    MapCore core;
    core.Regions = BitsUpTo(n);
    std::array<int, MaxVertexCount + 1> degree{};
    BitSet pending = 0;
    for (int v = 1; v <= n; ++v) {
        degree[v] = CountOf(neighbours[v] & core.Regions);
        if (degree[v] < k) {
            pending |= BitOf(v);
        }
    }
    while (pending != 0) {
        const int v = LowestOf(pending);
        pending &= pending - 1;
        core.Regions &= ~BitOf(v);
        core.SetAside.push_back(v);
        for (BitSet r = neighbours[v] & core.Regions; r != 0; r &= r - 1) {
            const int u = LowestOf(r);
            // Only regions still in the core are counted down, so a removed region is never
            // pending again.
            if (--degree[u] < k) {
                pending |= BitOf(u);
            }
        }
    }
    return core;
}

void ColourSetAside(const MapCore& core, const BitSet* neighbours, std::vector<int>& colours) {
    BitSet coloured = core.Regions;
    // In reverse order, a region's coloured neighbours are exactly those left when it was removed,
    // fewer than k. For the path 1-2-3 with k = 2, regions are set aside as 1, 2, 3 and coloured
    // 1, 2, 1.
    for (auto v = core.SetAside.rbegin(); v != core.SetAside.rend(); ++v) {
        BitSet taken = 0;
        for (BitSet r = neighbours[*v] & coloured; r != 0; r &= r - 1) {
            taken |= BitOf(colours[LowestOf(r)]);
        }
        colours[*v] = LowestOf(~(taken | 1));
        coloured |= BitOf(*v);
    }
}
