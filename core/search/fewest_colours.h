#pragma once

// The fewest colours a map needs, with a proof: a colouring that uses them, and why fewer cannot
// do. Works on the borders alone; the map model and the search's state are never touched.

#include "core/model/bit_set.h"

#include <functional>
#include <stop_token>
#include <vector>

enum class LowerBoundProof {
    // LowerBound regions that all border each other.
    Clique,
    // A complete search found no colouring with LowerBound - 1 colours.
    Refutation,
};

struct FewestColours {
    // The colours of Colours: the best count found, the answer once Proven().
    int ColourCount = 0;
    std::vector<int> Colours; // [1..n] in 1..ColourCount; entry 0 unused
    // No colouring has fewer colours than this, for the reason Proof names.
    int LowerBound = 0;
    LowerBoundProof Proof = LowerBoundProof::Clique;
    // The largest clique found, regions in increasing order: LowerBound of them when Proof is
    // Clique.
    std::vector<int> Clique;
    // Once proven by a refutation: regions, fewer than the map's, that alone cannot be coloured
    // with fewer than LowerBound colours, in increasing order; empty when none were found.
    std::vector<int> Critical;

    bool Proven() const { return LowerBound == ColourCount; }
};

enum class FewestColoursMethod {
    // DSATUR branch and bound under the clique bound.
    Dsatur,
    // CaDiCaL asked for k colours, k rising from the clique bound.
    Sat,
    // Both on two threads; the first to finish answers. Each is many times faster than the other
    // on some maps: DSATUR on dense random ones, SAT on queens' and Mycielski's.
    Portfolio,
};

// Called with the bounds whenever one improves, from the calling thread or (portfolio) a worker;
// never two calls at once.
using FewestColoursProgress = std::function<void(const FewestColours&)>;

// Regions 1..n (0 <= n <= 100), neighbours[v] for each (symmetric, v not its own neighbour).
// Returns the answer, or after a stop request the best bounds and colouring so far; a stop takes
// effect within milliseconds. A proof by refutation is reported at once, and once more with the
// critical regions when they have been looked for.
FewestColours FindFewestColours(int n, const BitSet* neighbours, std::stop_token stop = {},
                                const FewestColoursProgress& progress = {},
                                FewestColoursMethod method = FewestColoursMethod::Portfolio);
