#include "search_size_watch.h"

#include <chrono>
#include <random>

namespace {
// How long a round waits for the search's position before it looks at its own stop again.
constexpr std::chrono::milliseconds PositionPatience{50};
// After a round of probes the thread rests this many times as long, so that on a machine of
// two cores the window and the rest of the desktop keep theirs.
constexpr int RestPerWork = 3;
} // namespace

SearchSizeWatch::SearchSizeWatch()
    : run_(SearchRun()), probes_(std::random_device{}()),
      thread_([this](std::stop_token stop) { Watch(stop); }) {}

std::optional<SearchSize> SearchSizeWatch::Estimate() const {
    const std::lock_guard lock(lock_);
    return rounds_.Estimate();
}

void SearchSizeWatch::Watch(std::stop_token stop) {
    SearchPosition position;
    while (!stop.stop_requested()) {
        RequestSearchPosition();
        const PositionWait wait = TakeSearchPosition(position, PositionPatience);
        if (wait == PositionWait::RunEnded ||
            (wait == PositionWait::Taken && position.Run != run_)) {
            return;
        }
        // Before its first report the search may still open colours, which the probes do not
        // follow; it makes that report within its first hundred calls.
        if (wait == PositionWait::TimedOut || position.Searching) {
            continue;
        }
        // Only this thread changes the rounds, so it reads them without the lock.
        const auto started = std::chrono::steady_clock::now();
        const SearchProbes::Left left = probes_.Estimate(position, rounds_.NextRoundSteps());
        {
            const std::lock_guard lock(lock_);
            rounds_.Add(position.Calls, left);
        }
        std::unique_lock rest(restLock_);
        rest_.wait_for(rest, stop, (std::chrono::steady_clock::now() - started) * RestPerWork,
                       [] { return false; });
    }
}
