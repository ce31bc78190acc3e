// The size watch on a thread of its own beside the search, and positions asked for from another
// thread: also built and run under ThreadSanitizer.
#include "report_recorder.h"

#include "core/model/built_in_map.h"
#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/reference/reference_search.h"
#include "core/search/search_size_watch.h"
#include "core/testing/test_maps.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Asking for positions all the time, from another thread, changes nothing the search reports.
// The runs take a few milliseconds: long enough for the asker to be answered in most.
TEST(SearchPosition, AskingChangesNoReport) {
    void (*const maps[])() = {
        [] { UseBuiltInMapWithFree(1); },
        [] { UseSingleBorderMap(20); },
        [] {
            std::mt19937 random(9);
            UseRandomMap(random, 22, 0.1);
        },
    };
    int answered = 0;
    for (size_t map = 0; map < std::size(maps); ++map) {
        maps[map]();
        std::vector<RecordedReport> reports;
        {
            const ReportRecorder recorder(VertexCount);
            SetUpRun();
            std::atomic<bool> done{false};
            int taken = 0;
            std::thread asker([&done, &taken] {
                SearchPosition position;
                while (!done.load()) {
                    RequestSearchPosition();
                    taken += TakeSearchPosition(position, 1ms) == PositionWait::Taken ? 1 : 0;
                }
            });
            ColourVertex(1);
            done.store(true);
            asker.join();
            answered += taken > 0 ? 1 : 0;
            reports = recorder.Reports();
        }
        const ReportRecorder recorder(VertexCount);
        SetUpRun();
        ReferenceColourVertex(1);
        ASSERT_EQ(reports, recorder.Reports()) << "map " << map;
    }
    EXPECT_GE(answered, 2);
}

// On a thread of its own beside a run far too long to wait for, the watch has an estimate
// within moments, and the single-border map's tree is even, so the estimate is exact.
TEST(SearchSizeWatch, EstimatesARunningSearchBesideIt) {
    UseSingleBorderMap(60);
    SetUpRun();
    SearchSizeWatch watch;
    std::thread search([] { ColourVertex(1); });
    std::optional<SearchSize> size;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!(size = watch.Estimate()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    RequestStop();
    search.join();
    ASSERT_TRUE(size.has_value());
    const double truth = std::exp2(59) + 1;
    EXPECT_NEAR(size->Calls / truth, 1.0, 1e-9);
}

} // namespace
