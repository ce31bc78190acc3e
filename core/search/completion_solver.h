#pragma once

// Whether the first regions of a map, coloured as given, leave a colouring of the rest with colours
// 1..k: every such question for one k asked of one incremental CaDiCaL instance, so that what it
// learns for one question serves the next.

#include "core/model/bit_set.h"

#include <memory>
#include <vector>

namespace CaDiCaL {
class Solver;
}

class CompletionSolver {
public:
    enum class Result { Found, None, Stopped };

    // Colourings of regions 1..n with colours 1..k in which regions 1..fixed keep colours[v] (a
    // proper colouring of them with colours 1..k). Each of cliques is a clique of k regions, which
    // must then show every colour: the solver is told so outright.
    CompletionSolver(int n, const BitSet* neighbours, int k, const std::vector<int>& colours,
                     int fixed, const std::vector<BitSet>& cliques);
    ~CompletionSolver();
    CompletionSolver(const CompletionSolver&) = delete;
    CompletionSolver& operator=(const CompletionSolver&) = delete;

    // Whether one exists in which regions fixed+1..upTo keep colours[v] too. Stopped as soon as
    // StopRequested() (colouring_search.h).
    Result Complete(const std::vector<int>& colours, int upTo);
    // After Found: the colour of region v in the colouring found.
    int Witness(int v) const { return witness_[v]; }

private:
    int Colour(int v, int c) const { return (v - 1) * k_ + c; }
    void OrderCommonColours(const BitSet* neighbours, const std::vector<int>& colours);

    struct StopWatch;

    int n_;
    int k_;
    int fixed_;
    // Assumed when only the first `fixed` regions are given: the colours no given region takes
    // next to an open one are then interchangeable, and taken in order. 0 when there are none.
    int inOrder_ = 0;
    // False when a stop came before the encoding was complete.
    bool encoded_ = true;
    std::vector<int> witness_;
    std::unique_ptr<StopWatch> watch_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
};
