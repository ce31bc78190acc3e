#include "batch_minimum.h"

#include "batch_map.h"

#include "core/search/fewest_colours.h"
#include "core/search/fewest_colours_text.h"
#include "core/search/model_borders.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <stop_token>
#include <thread>

namespace {

// The answer was not proven within the time given.
constexpr int UnprovenExitCode = 3;
// Longer limits wait as long as this, a good three years: a wait of any length must not overflow.
constexpr double LongestWait = 1e8;

FewestColours FindWithin(const ModelBorders& borders, std::optional<double> seconds) {
    if (!seconds) {
        return FindFewestColours(borders.Count, borders.Neighbours.data());
    }
    std::stop_source stop;
    const std::chrono::duration<double> limit(std::min(*seconds, LongestWait));
    // Wakes when the search ends, at the latest, and otherwise stops it.
    std::jthread clock([&stop, limit](std::stop_token ended) {
        std::mutex mutex;
        std::condition_variable_any woken;
        std::unique_lock lock(mutex);
        woken.wait_for(lock, ended, limit, [] { return false; });
        if (!ended.stop_requested()) {
            stop.request_stop();
        }
    });
    return FindFewestColours(borders.Count, borders.Neighbours.data(), stop.get_token());
}

} // namespace

int MinimumInBatch(const std::string& path, std::optional<double> seconds, std::ostream& out,
                   std::ostream& err) {
    if (!LoadMapForBatch(path, err)) {
        return 1;
    }
    const FewestColours result = FindWithin(BordersOfModel(), seconds);
    if (result.Proven()) {
        out << "c наименьшее число цветов: " << result.ColourCount << "\n";
    } else {
        out << "c не доказано: от " << result.LowerBound << " до " << result.ColourCount << "\n";
    }
    for (const std::string& reason : FewestColoursReasons(result)) {
        out << "c " << reason << "\n";
    }
    const int printed = PrintColouring(result.ColourCount, result.Colours, out, err);
    return printed != 0 || result.Proven() ? printed : UnprovenExitCode;
}
