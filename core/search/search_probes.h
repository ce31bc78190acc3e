#pragma once

#include "colouring_search.h"

#include <cstdint>
#include <vector>

// Random probes of the tree a colouring search has still to walk from a position: each follows
// one random path down a subtree left to walk and reads the subtree's size off the branching
// it meets (Knuth, 1975). They work on their own copy of the map, so they can run on another
// thread beside the search.
class SearchProbes {
public:
    // What is left after a position: the calls still to come, and the variance of that figure.
    struct Left {
        double Calls = 0;
        double Variance = 0;
        // Probe steps spent on it, each about one call's work.
        std::uint64_t Steps = 0;
    };

    // Copies the borders of the model as it is now.
    explicit SearchProbes(std::uint64_t seed);

    // The calls a run over the copied map still makes after the position, from probes of about
    // `steps` calls in all.
    Left Estimate(const SearchPosition& position, std::uint64_t steps);

private:
    // The subtrees at one region of the path: its loop's colours still to try, each opening a
    // subtree below the region, or the subtree of the call the position stands at.
    struct Group {
        int Region;
        BitSet Untried;
        int Choices;
        int ColourCount;
        bool AtDepth;
        double Count = 0;
        double Sum = 0;
        double SumOfSquares = 0;
        double Steps = 0;
    };

    void ProbeGroup(Group& group, const SearchPosition& position);
    double ProbeBelow(int depth, int colourCount, std::uint64_t& steps);
    std::uint64_t Random();
    int Below(int bound);

    int n_;
    std::vector<std::vector<int>> earlier_;
    std::vector<int> colours_;
    std::uint64_t random_;
    std::uint64_t steps_ = 0;
};
