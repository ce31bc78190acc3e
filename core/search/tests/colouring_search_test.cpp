/*
 * Pins the exact behaviour of ColourVertex on the shared map model, and of the reference search
 * that counts its calls. Each test checks call counts, how many colouring reports a run makes,
 * what the reports hold, and the state the model is left in. A test first loads a map: the
 * built-in one, UseMap with explicit matrix entries, or a generated family. It then creates a
 * ReportRecorder or assigns OnColouringReport before SetUpRun and the search call, so that order
 * matters. Callbacks assigned directly are set back to nullptr afterwards, so later tests do not
 * inherit them.
 */
#include "report_recorder.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/reference/reference_search.h"
#include "core/testing/test_maps.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Copies the model colours of regions 1..VertexCount, skipping slot 0, so they compare directly
// with a plain per-region vector.
std::vector<int> ModelColours() {
    return {Colours.begin() + 1, Colours.begin() + VertexCount + 1};
}

TEST(ColourVertex, BuiltInMapRunsAsDescribed) {
    LoadBuiltInMap();
    ReportRecorder recorder(VertexCount);
    SetUpRun();
    ColourVertex(1);

    // 40298 is the total number of calls on the built-in map, counting the first; the reference
    // search below must reach the same figure.
    EXPECT_EQ(ColourVertexCalls, 40298u);
    const std::vector<RecordedReport>& reports = recorder.Reports();
    ASSERT_EQ(reports.size(), 17811u);
    const auto withCount = [&](int count) {
        return std::count_if(reports.begin(), reports.end(),
                             [count](const RecordedReport& r) { return r.ColourCount == count; });
    };
    // 1107 + 16704 = 17811, so every report uses either five or four colours.
    EXPECT_EQ(withCount(5), 1107);
    EXPECT_EQ(withCount(4), 16704);

    EXPECT_EQ(reports.front().ColourCount, 5);
    // Only the first report is made while the search still counts as searching; the second already
    // sees it cleared.
    EXPECT_TRUE(reports.front().SearchingAtReport);
    EXPECT_EQ(reports.front().Colours,
              (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 3, 1, 3, 4, 3, 4, 1, 2, 2, 4,
                                1, 2, 3, 4, 2, 4, 1, 1, 5, 2, 3, 2, 3, 1, 3, 2}));
    EXPECT_FALSE(reports[1].SearchingAtReport);
    EXPECT_EQ(reports.back().ColourCount, 4);
    EXPECT_EQ(reports.back().Colours,
              (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 3, 1, 3, 4, 3, 4, 3, 4, 4, 2,
                                1, 2, 1, 2, 4, 4, 4, 3, 3, 3, 1, 2, 2, 4, 3, 2}));

    // The model is not left with the last report's colours: region 1 holds 1, regions 2–7 hold 2,
    // regions 8–12 hold 3, and resize pads regions 13..33 with 4, making 33 entries for the map's
    // 33 regions.
    std::vector<int> leftBehind = {1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4};
    leftBehind.resize(33, 4);
    EXPECT_EQ(ModelColours(), leftBehind);
    // After the run, ColourCount is 1 and MaxColours equals the region count. Searching is
    // cleared, and the published SearchCalls agrees with ColourVertexCalls.
    EXPECT_EQ(ColourCount, 1);
    EXPECT_EQ(MaxColours, 33);
    EXPECT_FALSE(Searching);
    EXPECT_TRUE(SearchCompleted());
    EXPECT_EQ(SearchCalls(), 40298u);
}

// The reference search makes the same calls and reports as ColourVertex; its deepest depth, 34, is
// one more than the 33 regions.
TEST(ReferenceColourVertex, BuiltInMapReachesDepth34In40298Calls) {
    LoadBuiltInMap();
    ReportRecorder recorder(VertexCount);
    SetUpRun();
    ResetReferenceStatistics();
    ReferenceColourVertex(1);

    EXPECT_EQ(ReferenceStats.Calls, 40298u);
    EXPECT_EQ(ReferenceStats.DeepestDepth, 34);
    EXPECT_EQ(recorder.Reports().size(), 17811u);
}

// ReferenceColourVertexWithin returns true only when the whole search fits in the allowance. 40298
// calls is exactly enough, 40297 is one short and is cut off, and with 1 call the cut comes before
// any report.
TEST(ReferenceColourVertex, WithinCallsReturnsOrIsCutOff) {
    LoadBuiltInMap();
    struct Case {
        std::uint64_t Calls;
        bool Returns;
        // Reports made before the cut, where known; -1 where not.
        int Reports;
    };
    for (const Case& c : {Case{40298, true, 17811}, Case{40297, false, -1}, Case{1, false, 0}}) {
        ReportRecorder recorder(VertexCount);
        SetUpRun();
        ResetReferenceStatistics();
        EXPECT_EQ(ReferenceColourVertexWithin(1, c.Calls), c.Returns) << c.Calls << " calls";
        // Cut off at the call past those allowed, which is counted.
        EXPECT_EQ(ReferenceStats.Calls, c.Returns ? c.Calls : c.Calls + 1) << c.Calls << " calls";
        // The report count after a cut at 40297 calls is not pinned, so -1 skips that check.
        if (c.Reports >= 0) {
            EXPECT_EQ(recorder.Reports().size(), static_cast<std::size_t>(c.Reports))
                << c.Calls << " calls";
        }
    }
    // The limit goes with the search it was given for.
    SetUpRun();
    ResetReferenceStatistics();
    // Run without a limit after the cut-off runs, the reference search again makes all 40298
    // calls.
    ReferenceColourVertex(1);
    EXPECT_EQ(ReferenceStats.Calls, 40298u);
}

// Entries are (a, b) marks set in the adjacency matrix. Calls is the expected ColourVertexCalls,
// and ColourCount with Colours describe the single expected report.
struct SmallCase {
    std::string Name;
    int N;
    std::vector<std::pair<int, int>> Entries;
    int Calls;
    int ColourCount;
    std::vector<int> Colours;
};

TEST(ColourVertex, SmallMapsGiveOneReport) {
    // The cases show that only marks with a > b make borders. "a < b only" needs one colour while
    // "a > b only" needs four; [2][1] borders and [1][2] does not; diagonal marks are ignored.
    // Calls is N + 1 in every case, e.g. 4 for three regions.
    const std::vector<SmallCase> cases = {
        {"one region", 1, {}, 2, 1, {1}},
        {"three regions, no borders", 3, {}, 4, 1, {1, 1, 1}},
        {"triangle", 3, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}}, 4, 3, {1, 2, 3}},
        {"path 1-2-3", 3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}, 4, 2, {1, 2, 1}},
        {"all pairs, a < b only",
         4,
         {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}},
         5,
         1,
         {1, 1, 1, 1}},
        {"all pairs, a > b only",
         4,
         {{2, 1}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {4, 3}},
         5,
         4,
         {1, 2, 3, 4}},
        {"only [2][1]", 2, {{2, 1}}, 3, 2, {1, 2}},
        {"only [1][2]", 2, {{1, 2}}, 3, 1, {1, 1}},
        {"diagonal marks", 2, {{1, 1}, {2, 2}}, 3, 1, {1, 1}},
    };
    for (const SmallCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseMap(c.N, c.Entries);
        ReportRecorder recorder(c.N);
        SetUpRun();
        ColourVertex(1);

        EXPECT_EQ(ColourVertexCalls, static_cast<unsigned>(c.Calls));
        ASSERT_EQ(recorder.Reports().size(), 1u);
        EXPECT_EQ(recorder.Reports()[0].ColourCount, c.ColourCount);
        EXPECT_EQ(recorder.Reports()[0].Colours, c.Colours);
    }
}

// The expected counts double with each added region: n = 2 gives 1 report and 3 calls, n = 3 gives
// 2 reports and 5 calls, and n = 22 gives 2^20 reports and 2097153 calls.
TEST(ColourVertex, SingleBorderGivesTwoToTheNMinus2Reports) {
    for (int n = 2; n <= 22; ++n) {
        UseSingleBorderMap(n);
        std::uint64_t reports = 0;
        // The callback captures nothing and reaches the local count through this static pointer,
        // which is pointed at the current loop's counter each time. Counting instead of recording
        // keeps memory flat at a million reports.
        static std::uint64_t* counter;
        counter = &reports;
        OnColouringReport = [](const ColouringReport&) { ++*counter; };
        SetUpRun();
        ColourVertex(1);
        OnColouringReport = nullptr;

        EXPECT_EQ(reports, std::uint64_t{1} << (n - 2)) << "N = " << n;
        EXPECT_EQ(ColourVertexCalls, (std::uint64_t{1} << (n - 1)) + 1) << "N = " << n;
    }
}

// Every region borders every earlier one: as many colours as regions, on both sides of the
// 64-colour boundary of the kernel's colour sets.
TEST(ColourVertex, CompleteMapsOpenAColourPerRegion) {
    for (int n : {62, 63, 64, 65, 100}) {
        std::vector<std::pair<int, int>> entries;
        // Only a > b entries are added, and those are the ones that count as borders, so every
        // pair of regions borders.
        for (int a = 2; a <= n; ++a) {
            for (int b = 1; b < a; ++b) {
                entries.emplace_back(a, b);
            }
        }
        UseMap(n, entries);
        ReportRecorder recorder(n);
        SetUpRun();
        ColourVertex(1);

        ASSERT_EQ(recorder.Reports().size(), 1u) << "N = " << n;
        EXPECT_EQ(recorder.Reports()[0].ColourCount, n);
        std::vector<int> ascending(n);
        std::iota(ascending.begin(), ascending.end(), 1);
        EXPECT_EQ(recorder.Reports()[0].Colours, ascending) << "N = " << n;
        // n + 1 calls, as for the small maps: one per region plus one.
        EXPECT_EQ(ColourVertexCalls, static_cast<std::uint64_t>(n + 1));
    }
}

TEST(ColourVertex, EmptyMapReportsOnceWithoutColours) {
    // With no regions, the single call still makes one report, with ColourCount 1 although nothing
    // is coloured, and Searching ends cleared.
    UseMap(0, {});
    ReportRecorder recorder(0);
    SetUpRun();
    ColourVertex(1);
    EXPECT_EQ(ColourVertexCalls, 1u);
    ASSERT_EQ(recorder.Reports().size(), 1u);
    EXPECT_EQ(recorder.Reports()[0].ColourCount, 1);
    EXPECT_FALSE(Searching);
}

// Reads SearchCalls from inside the report callback to check that the published count never
// decreases. It also checks that SearchCompleted stays false until ColourVertex returns.
TEST(ColourVertex, CallsSeenDuringTheRunGrowToTheExactCount) {
    UseSingleBorderMap(18);
    // Statics let the capture-free callback keep state; they are reset before the run so a
    // repeated test starts clean.
    static std::uint64_t last;
    static bool fell;
    static bool completedEarly;
    last = 0;
    fell = false;
    completedEarly = false;
    OnColouringReport = [](const ColouringReport&) {
        const std::uint64_t now = SearchCalls();
        fell = fell || now < last;
        last = now;
        completedEarly = completedEarly || SearchCompleted();
    };
    SetUpRun();
    ColourVertex(1);
    OnColouringReport = nullptr;

    EXPECT_FALSE(fell);
    EXPECT_FALSE(completedEarly);
    // Published every few thousand calls: the last report saw all but the last few.
    EXPECT_GE(last, ColourVertexCalls - 2 * 4096);
    // Once the run has returned, the published count equals the exact total.
    EXPECT_EQ(SearchCalls(), ColourVertexCalls);
    EXPECT_TRUE(SearchCompleted());
}

} // namespace
