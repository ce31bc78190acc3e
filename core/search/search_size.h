#pragma once

#include "search_probes.h"

#include <cstdint>
#include <optional>

// The calls a run makes in all, with the standard error of that figure.
struct SearchSize {
    double Calls = 0;
    double Error = 0;
};

// Rounds of probes, each from its own position of the same run, made into one estimate of the
// run's size: each weighted by the inverse of its variance, so that the later rounds, which know
// more of the run exactly, count for more. Where the rounds disagree more than their variances
// allow, the error is widened to match.
class SearchSizeRounds {
public:
    // calls: those made by the position the round probed from.
    void Add(std::uint64_t calls, const SearchProbes::Left& left);
    std::optional<SearchSize> Estimate() const;
    // Steps for the next round: short rounds while the run is young, for an early figure, then
    // longer, as a round's probes know more the more of them there are.
    std::uint64_t NextRoundSteps() const;

private:
    std::uint64_t steps_ = 0;
    double reference_ = 0;
    double rounds_ = 0;
    double weights_ = 0;
    double weighted_ = 0;
    double weightedSquares_ = 0;
};
