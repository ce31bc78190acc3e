#include "brute_force_colouring.h"

namespace {

bool ColourFrom(int v, int n, const std::vector<BitSet>& neighbours, int k,
                std::vector<int>& colours) {
    if (v > n) {
        return true;
    }
    for (int c = 1; c <= k; ++c) {
        bool free = true;
        for (int u = 1; u < v; ++u) {
            free = free && ((neighbours[v] & BitOf(u)) == 0 || colours[u] != c);
        }
        if (free) {
            colours[v] = c;
            if (ColourFrom(v + 1, n, neighbours, k, colours)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool BruteForceColourable(int n, const std::vector<BitSet>& neighbours, int k,
                          std::vector<int>& colours) {
    colours.assign(n + 1, 0);
    return ColourFrom(1, n, neighbours, k, colours);
}

int BruteForceFewest(int n, const std::vector<BitSet>& neighbours) {
    std::vector<int> colours;
    int k = 0;
    while (!BruteForceColourable(n, neighbours, k, colours)) {
        ++k;
    }
    return k;
}
