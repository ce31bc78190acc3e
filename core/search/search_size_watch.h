#pragma once

#include "search_size.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Estimates the size of the run now set up, on a thread of its own beside the search: round
// after round it asks the search where it stands and probes what it has still to walk, resting
// between rounds so that it takes a quarter of a core at most.
class SearchSizeWatch {
public:
    // After the run set-up, while the model is as the run has it; the search may start before
    // or after. The thread ends with the run, or with the watch.
    SearchSizeWatch();

    // Safe from any thread: the estimate so far, none before the first round.
    std::optional<SearchSize> Estimate() const;

private:
    void Watch(std::stop_token stop);

    // The run it watches: a position of a later one ends the watch.
    std::uint64_t run_;
    SearchProbes probes_;
    mutable std::mutex lock_;
    SearchSizeRounds rounds_;
    // Where the thread rests between rounds, woken early by the stop.
    std::mutex restLock_;
    std::condition_variable_any rest_;
    std::jthread thread_;
};
