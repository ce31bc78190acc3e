/*
 * Runs FindFewestColours with each method on a background thread, on a map too hard to finish, and
 * waits on a condition variable until the first progress report arrives. It then requests a stop
 * and requires the run to return within ten seconds. The callback increments the count under the
 * mutex before notifying, so the wait's predicate cannot miss a report made before waiting began.
 * The result must be unproven but still consistent: the bounds bracket 7, the clique has two
 * regions, and the colouring is proper within ColourCount colours.
 */
#include "core/search/fewest_colours.h"
#include "core/testing/map_families.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <stop_token>
#include <vector>

namespace {

using namespace std::chrono_literals;

// 95 regions, no three bordering each other, seven colours needed: proving that six do not takes
// every method far longer than the test waits for it.
TEST(FindFewestColours, StopsPromptlyWithTheBoundsSoFar) {
    const GeneratedMap map = MycielskiMap(5);
    const std::vector<BitSet> neighbours = NeighboursOf(map);
    for (const FewestColoursMethod method :
         {FewestColoursMethod::Dsatur, FewestColoursMethod::Sat, FewestColoursMethod::Portfolio}) {
        std::mutex mutex;
        std::condition_variable reported;
        int reports = 0;
        std::stop_source stop;
        std::future<FewestColours> run = std::async(std::launch::async, [&] {
            return FindFewestColours(
                map.Regions, neighbours.data(), stop.get_token(),
                [&](const FewestColours&) {
                    std::lock_guard lock(mutex);
                    ++reports;
                    reported.notify_all();
                },
                method);
        });
        {
            std::unique_lock lock(mutex);
            reported.wait(lock, [&] { return reports > 0; });
        }
        stop.request_stop();
        ASSERT_EQ(run.wait_for(10s), std::future_status::ready);
        const FewestColours result = run.get();
        EXPECT_FALSE(result.Proven());
        // Stopping early may leave either bound short of 7, but neither may pass it.
        EXPECT_LE(result.LowerBound, 7);
        EXPECT_GE(result.ColourCount, 7);
        // With no three regions bordering each other, the largest clique has two regions.
        EXPECT_EQ(result.Clique.size(), 2u);
        ASSERT_EQ(result.Colours.size(), neighbours.size());
        for (int v = 1; v <= map.Regions; ++v) {
            ASSERT_GE(result.Colours[v], 1);
            ASSERT_LE(result.Colours[v], result.ColourCount);
            // r &= r - 1 drops the lowest set bit on each step, so every neighbour of v is visited
            // once.
            for (BitSet r = neighbours[v]; r != 0; r &= r - 1) {
                ASSERT_NE(result.Colours[v], result.Colours[LowestOf(r)]);
            }
        }
    }
}

} // namespace
