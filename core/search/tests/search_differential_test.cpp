#include "report_recorder.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/reference/reference_search.h"
#include "core/testing/test_maps.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct Outcome {
    std::vector<RecordedReport> Reports;
    std::uint64_t Calls;
    std::vector<int> ColoursLeft;
    int ColourCountLeft;
    bool SearchingLeft;
};

template <typename Search> Outcome RunSearch(Search search) {
    ReportRecorder recorder(VertexCount);
    SetUpRun();
    ResetReferenceStatistics();
    search();
    const std::uint64_t calls =
        ReferenceStats.Calls != 0 ? ReferenceStats.Calls : ColourVertexCalls;
    return {recorder.Reports(), calls, Colours, ColourCount, Searching};
}

// The fast search against the literal one on seeded random maps, asymmetric and with diagonal
// marks: the same reports in the same order, the same calls, the same state left behind.
TEST(ColourVertex, MatchesTheReferenceOnRandomMaps) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> size(1, 14);
    // Skewed towards sparse maps, which have the most colourings to enumerate.
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int map = 0; map < 4000; ++map) {
        const int n = size(random);
        const double d = 0.8 * uniform(random) * uniform(random);
        UseRandomMap(random, n, d);

        const Outcome fast = RunSearch([] { ColourVertex(1); });
        const Outcome reference = RunSearch([] { ReferenceColourVertex(1); });

        SCOPED_TRACE("map " + std::to_string(map) + ", N = " + std::to_string(n) + ", density " +
                     std::to_string(d));
        ASSERT_EQ(fast.Reports.size(), reference.Reports.size());
        for (size_t r = 0; r < fast.Reports.size(); ++r) {
            ASSERT_EQ(fast.Reports[r], reference.Reports[r]) << "report " << r;
        }
        ASSERT_EQ(fast.Calls, reference.Calls);
        ASSERT_EQ(fast.ColoursLeft, reference.ColoursLeft);
        ASSERT_EQ(fast.ColourCountLeft, reference.ColourCountLeft);
        ASSERT_EQ(fast.SearchingLeft, reference.SearchingLeft);
    }
}

} // namespace
