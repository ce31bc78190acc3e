#include "critical_regions.h"

#include "dsatur_search.h"
#include "max_clique.h"

namespace {

// What remains of regions once those with fewer than `colours` neighbours among them are left
// out, again and again: they can always be coloured after the others.
BitSet CoreWithin(BitSet regions, const BitSet* neighbours, int colours) {
    for (bool shrunk = true; shrunk;) {
        shrunk = false;
        for (BitSet r = regions; r != 0; r &= r - 1) {
            const int v = LowestOf(r);
            if (CountOf(neighbours[v] & regions) < colours) {
                regions &= ~BitOf(v);
                shrunk = true;
            }
        }
    }
    return regions;
}

// Whether the regions, within the budget, were shown to need more than `colours` colours.
bool NeedMore(int n, const BitSet* neighbours, BitSet regions, int colours,
              const std::vector<int>& colouring, std::uint64_t nodes, std::stop_token stop) {
    if (regions == 0) {
        return false;
    }
    std::vector<int> best = colouring;
    int count = colours + 1;
    const BitSet clique = MaximumClique(n, neighbours, regions, stop);
    if (CountOf(clique) > colours) {
        return true;
    }
    return DsaturMinimise(n, neighbours, regions, clique, colours, best, count, std::move(stop), {},
                          nodes) &&
           count > colours;
}

} // namespace

BitSet CriticalRegions(int n, const BitSet* neighbours, int k, const std::vector<int>& colours,
                       std::uint64_t nodes, std::stop_token stop) {
    BitSet critical = CoreWithin(BitsUpTo(n), neighbours, k - 1);
    for (int v = 1; v <= n && !stop.stop_requested(); ++v) {
        if ((critical & BitOf(v)) == 0) {
            continue;
        }
        const BitSet rest = CoreWithin(critical & ~BitOf(v), neighbours, k - 1);
        if (NeedMore(n, neighbours, rest, k - 1, colours, nodes, stop)) {
            critical = rest;
        }
    }
    return critical;
}
