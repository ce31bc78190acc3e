#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/report_store.h"
#include "core/testing/test_maps.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

ReportStore Latest;
std::atomic<std::uint64_t> ReportsSeen;

// A 60-region map with one border: 2^58 colourings, far beyond any test's patience.
TEST(ColourVertex, StopsFromAnotherThread) {
    UseSingleBorderMap(60);
    Latest.Reset(60);
    ReportsSeen = 0;
    OnColouringReport = [](const ColouringReport& report) {
        Latest.Apply(report);
        ReportsSeen.fetch_add(1, std::memory_order_release);
    };
    SetUpRun();
    std::future<void> run = std::async(std::launch::async, [] { ColourVertex(1); });

    while (ReportsSeen.load(std::memory_order_acquire) < 1000) {
        std::this_thread::sleep_for(1ms);
    }
    RequestStop();
    ASSERT_EQ(run.wait_for(10s), std::future_status::ready);
    run.get();
    OnColouringReport = nullptr;

    EXPECT_TRUE(StopRequested());
    EXPECT_EQ(ColourCount, 1);
    EXPECT_FALSE(SearchCompleted());
    EXPECT_EQ(Latest.Reports, ReportsSeen.load());
    EXPECT_EQ(Latest.ColourCount, 2);
    EXPECT_EQ(Latest.Colours[1], 1);
    EXPECT_EQ(Latest.Colours[2], 2);
    for (int v = 3; v <= 60; ++v) {
        EXPECT_TRUE(Latest.Colours[v] == 1 || Latest.Colours[v] == 2) << "region " << v;
    }
}

TEST(ColourVertex, FinalResultRequestEndsTheRunUnlessStopped) {
    UseSingleBorderMap(60);
    SetUpRun();
    RequestFinalResult();
    ColourVertex(1);
    EXPECT_TRUE(FinalResultRequested());
    EXPECT_FALSE(StopRequested());
    EXPECT_FALSE(SearchCompleted());

    RequestStop();
    RequestFinalResult();
    EXPECT_TRUE(StopRequested());
    EXPECT_FALSE(FinalResultRequested());
}

TEST(ColourVertex, NextRunSetUpClearsTheStop) {
    RequestStop();
    UseSingleBorderMap(10);
    SetUpRun();
    EXPECT_FALSE(StopRequested());
    ColourVertex(1);
    EXPECT_TRUE(SearchCompleted());
    EXPECT_EQ(ColourVertexCalls, (1u << 9) + 1);
}

} // namespace
