#pragma once

#include "core/search/search_size.h"

#include <optional>
#include <vector>

// A run of the search over the model with the size watch played in its report hook, the
// search's calls as the clock: the watch asks for a position, probes from it, and its round is
// ready once the search has made as many calls as the round's steps are worth.
struct SizeSample {
    double Calls;
    // The estimate ready by then, if any.
    std::optional<SearchSize> Size;
};

struct SizeReplay {
    double Calls;
    // One about every hundredth of the run, from the first report on.
    std::vector<SizeSample> Samples;
};

// Probe steps per call of the search: a third to a half of what a thread manages beside the
// fastest searches.
inline constexpr double ReplayStepsPerCall = 0.05;

// Runs the search twice: once for its size, once to replay the watch.
SizeReplay ReplaySize();
