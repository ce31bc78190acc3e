#include "core/search/colouring_search.h"
#include "core/search/final_result.h"
#include "core/testing/map_families.h"
#include "core/testing/test_maps.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Mycielski's construction, five times over one border: 95 regions, no three bordering each
// other, yet seven colours needed. Regions 1..5 border each other first, so that first fit opens
// five colours at once and the final colouring needs a proof that 5 colours cannot do the rest:
// about a second of work even in an optimised build.
void UseMapWithALongProof() {
    std::vector<std::pair<int, int>> entries;
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b < a; ++b) {
            entries.emplace_back(a, b);
        }
    }
    const GeneratedMap mycielski = MycielskiMap(5);
    for (const auto& [a, b] : mycielski.Borders) {
        entries.emplace_back(5 + a, 5 + b);
        entries.emplace_back(5 + b, 5 + a);
    }
    UseMap(5 + mycielski.Regions, entries);
}

TEST(FindFinalColouring, StopsFromAnotherThread) {
    UseMapWithALongProof();
    SetUpRun();
    std::promise<void> started;
    std::future<bool> run = std::async(std::launch::async, [&started] {
        FinalColouring result;
        started.set_value();
        return FindFinalColouring(result);
    });
    // The proof takes about a second from here, so the stop lands within it.
    started.get_future().wait();
    RequestStop();
    ASSERT_EQ(run.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(run.get());
    EXPECT_TRUE(StopRequested());
}

} // namespace
