#include "tabu_colouring.h"

#include "core/model/map_borders.h"

#include <algorithm>
#include <array>
#include <random>

bool TabuColouring(int n, const BitSet* neighbours, int k, std::uint64_t moves, std::uint32_t seed,
                   const std::function<bool()>& stopped, std::vector<int>& colours) {
    const BitSet regions = BitsUpTo(n);
    if (k <= 0) {
        return n == 0;
    }
    std::mt19937 random(seed);
    std::vector<int> colour(colours);
    // conflicts[v][c]: neighbours of v with colour c.
    std::vector<std::array<int, MaxVertexCount + 1>> conflicts(n + 1);
    std::vector<std::array<std::uint64_t, MaxVertexCount + 1>> tabuUntil(n + 1);
    for (BitSet r = regions; r != 0; r &= r - 1) {
        const int v = LowestOf(r);
        if (colour[v] < 1 || colour[v] > k) {
            colour[v] = std::uniform_int_distribution<int>(1, k)(random);
        }
    }
    int conflicting = 0;
    for (BitSet r = regions; r != 0; r &= r - 1) {
        const int v = LowestOf(r);
        conflicts[v].fill(0);
        tabuUntil[v].fill(0);
        for (BitSet s = neighbours[v] & regions; s != 0; s &= s - 1) {
            const int u = LowestOf(s);
            ++conflicts[v][colour[u]];
            if (u < v && colour[u] == colour[v]) {
                ++conflicting;
            }
        }
    }
    int best = conflicting;
    for (std::uint64_t move = 1; conflicting > 0 && move <= moves; ++move) {
        if (move % 1024 == 0 && stopped()) {
            return false;
        }
        int chosenV = 0;
        int chosenC = 0;
        int chosenDelta = 0;
        int ties = 0;
        for (BitSet r = regions; r != 0; r &= r - 1) {
            const int v = LowestOf(r);
            const int now = conflicts[v][colour[v]];
            if (now == 0) {
                continue;
            }
            for (int c = 1; c <= k; ++c) {
                if (c == colour[v]) {
                    continue;
                }
                const int delta = conflicts[v][c] - now;
                const bool allowed = tabuUntil[v][c] < move || conflicting + delta < best;
                if (!allowed || (chosenV != 0 && delta > chosenDelta)) {
                    continue;
                }
                if (chosenV == 0 || delta < chosenDelta) {
                    ties = 0;
                }
                // Uniform among equally good moves.
                if (std::uniform_int_distribution<int>(0, ties++)(random) == 0) {
                    chosenV = v;
                    chosenC = c;
                    chosenDelta = delta;
                }
            }
        }
        if (chosenV == 0) {
            continue;
        }
        const int old = colour[chosenV];
        for (BitSet s = neighbours[chosenV] & regions; s != 0; s &= s - 1) {
            const int u = LowestOf(s);
            --conflicts[u][old];
            ++conflicts[u][chosenC];
        }
        colour[chosenV] = chosenC;
        conflicting += chosenDelta;
        best = std::min(best, conflicting);
        tabuUntil[chosenV][old] =
            move + static_cast<std::uint64_t>(0.6 * conflicting) +
            static_cast<std::uint64_t>(std::uniform_int_distribution<int>(0, 9)(random));
    }
    if (conflicting > 0) {
        return false;
    }
    colours = colour;
    return true;
}
