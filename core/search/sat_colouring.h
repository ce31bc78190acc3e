#pragma once

// Whether a map can be coloured with k colours, asked of the SAT solver CaDiCaL for one k after
// another on a single incremental instance, so that what it learns for one k serves the next.

#include "core/model/bit_set.h"
#include "core/model/map_borders.h"

#include <memory>
#include <stop_token>
#include <vector>

namespace CaDiCaL {
class Solver;
}

class SatColouring {
public:
    enum class Answer { Colourable, NotColourable, Stopped };

    // Colourings of `regions` with at most maxColours colours in which the regions of clique (a
    // clique inside regions) take colours 1..|clique| in region order. sameSize lists other
    // cliques of |clique| regions inside regions: with that many colours each must show them all.
    SatColouring(int n, const BitSet* neighbours, BitSet regions, BitSet clique, int maxColours,
                 const std::vector<BitSet>& sameSize, std::stop_token stop);
    ~SatColouring();
    SatColouring(const SatColouring&) = delete;
    SatColouring& operator=(const SatColouring&) = delete;

    // For |clique| <= k <= maxColours. On Colourable, colours (n + 1 entries) holds a colouring
    // of the regions with colours 1..k; other entries are left alone. Stopped once the stop
    // token given is, from the making of the encoding on.
    Answer Colourable(int k, std::vector<int>& colours);

private:
    int Colour(int v, int c) const { return 1 + index_[v] * maxColours_ + (c - 1); }
    // Colour c (above the clique's) is used by one of the first `upTo` + 1 regions in order_.
    int UsedBy(int upTo, int c) const { return precedence_ + upTo * maxColours_ + (c - 1); }
    void Encode(const BitSet* neighbours, BitSet clique, const std::vector<BitSet>& sameSize);

    struct StopWatch;

    BitSet regions_;
    int maxColours_;
    int cliqueSize_;
    int index_[MaxVertexCount + 1] = {};
    std::vector<int> order_;
    int precedence_ = 0;
    // False when a stop came before the encoding was complete.
    bool encoded_ = true;
    std::unique_ptr<StopWatch> watch_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
};
