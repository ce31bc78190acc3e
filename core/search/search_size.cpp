#include "search_size.h"

#include <algorithm>
#include <cmath>

namespace {
// No round is taken as surer than this share of its own figure: a round whose probes all
// agreed may still have missed a rare deep branch.
constexpr double SurestShare = 1e-3;
// Each round an eighth of the steps before it, within these: from under a millisecond to about
// two tenths of a second.
constexpr std::uint64_t ShortestRound = 1 << 14;
constexpr std::uint64_t LongestRound = 1 << 22;
} // namespace

void SearchSizeRounds::Add(std::uint64_t calls, const SearchProbes::Left& left) {
    const double size = static_cast<double>(calls) + left.Calls;
    // Trees too big for a double's range say nothing.
    if (!std::isfinite(size) || !std::isfinite(left.Variance)) {
        return;
    }
    if (rounds_ == 0) {
        reference_ = size;
    }
    const double floor = SurestShare * size;
    const double weight = 1 / std::max(left.Variance, floor * floor);
    // About the first round's figure, so that the squares stay of the size of the spread.
    const double offset = size - reference_;
    ++rounds_;
    steps_ += left.Steps;
    weights_ += weight;
    weighted_ += weight * offset;
    weightedSquares_ += weight * offset * offset;
}

std::optional<SearchSize> SearchSizeRounds::Estimate() const {
    if (rounds_ == 0) {
        return std::nullopt;
    }
    const double mean = weighted_ / weights_;
    double spread = 1;
    if (rounds_ > 1) {
        const double scatter = std::max(0.0, weightedSquares_ - weights_ * mean * mean);
        spread = std::max(1.0, scatter / (rounds_ - 1));
    }
    return SearchSize{reference_ + mean, std::sqrt(spread / weights_)};
}

std::uint64_t SearchSizeRounds::NextRoundSteps() const {
    return std::clamp(steps_ / 8, ShortestRound, LongestRound);
}
