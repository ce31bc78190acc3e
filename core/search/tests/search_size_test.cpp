// The positions a run records and the size estimated from them, against the run's true size,
// with the search's calls as the clock.
#include "size_replay.h"

#include "core/model/built_in_map.h"
#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/search_size.h"
#include "core/testing/test_maps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The calls of the subtree of a call at `depth` with colours[1..depth-1] given and `open`
// colours to choose from: the literal recursion after its first report, counted.
double SubtreeCalls(std::vector<int>& colours, int depth, int open) {
    double calls = 1;
    if (depth > VertexCount) {
        return calls;
    }
    for (int c = 1; c <= open; ++c) {
        bool free = true;
        for (int j = 1; j < depth; ++j) {
            free = free && !(Adjacency[depth][j] == 1 && colours[j] == c);
        }
        if (free) {
            colours[depth] = c;
            calls += SubtreeCalls(colours, depth + 1, open);
        }
    }
    return calls;
}

// Everything a position says is still to come, counted exactly.
double CallsLeft(const SearchPosition& position) {
    std::vector<int> colours(position.Colours, position.Colours + VertexCount + 2);
    double left =
        position.DepthPending ? SubtreeCalls(colours, position.Depth, position.ColourCount) - 1 : 0;
    for (int d = position.First; d < position.Depth; ++d) {
        for (int c = 1; c <= position.Limit[d]; ++c) {
            if ((position.Untried[d] & BitOf(c)) != 0) {
                std::copy(position.Colours + 1, position.Colours + d, colours.begin() + 1);
                colours[d] = c;
                left += SubtreeCalls(colours, d + 1, position.Limit[d]);
            }
        }
    }
    return left;
}

// A position asked for at a report past `after` calls, taken at a later one.
struct PositionCatch {
    std::uint64_t After = 0;
    bool Asked = false;
    std::optional<SearchPosition> Caught;
};
PositionCatch* Catching = nullptr;

void Catch(const ColouringReport&) {
    PositionCatch& c = *Catching;
    if (c.Caught || SearchCalls() < c.After) {
        return;
    }
    if (!c.Asked) {
        RequestSearchPosition();
        c.Asked = true;
        return;
    }
    SearchPosition position;
    if (TakeSearchPosition(position, 0ms) == PositionWait::Taken) {
        c.Caught = position;
    }
}

// The calls made by a position and those it leaves add up to the run's: on maps whose
// colourings are many and on ones where most paths end before the last region.
TEST(SearchPosition, LeavesExactlyTheCallsStillToCome) {
    const struct {
        const char* Name;
        void (*Load)();
    } maps[] = {
        {"built-in plus 2 free", [] { UseBuiltInMapWithFree(2); }},
        {"random, density 0.1",
         [] {
             std::mt19937 random(9);
             UseRandomMap(random, 22, 0.1);
         }},
    };
    for (const auto& map : maps) {
        SCOPED_TRACE(map.Name);
        map.Load();
        SetUpRun();
        ColourVertex(1);
        const std::uint64_t total = ColourVertexCalls;
        for (const double share : {0.05, 0.5, 0.95}) {
            PositionCatch c;
            c.After = static_cast<std::uint64_t>(share * static_cast<double>(total));
            Catching = &c;
            OnColouringReport = &Catch;
            SetUpRun();
            ColourVertex(1);
            OnColouringReport = nullptr;
            ASSERT_TRUE(c.Caught.has_value()) << "at " << share;
            EXPECT_FALSE(c.Caught->Searching);
            EXPECT_GE(c.Caught->Calls, c.After);
            EXPECT_EQ(static_cast<double>(c.Caught->Calls) + CallsLeft(*c.Caught),
                      static_cast<double>(total))
                << "at " << share;
        }
    }
}

struct SizedMap {
    const char* Name;
    void (*Load)();
};

void PrintTo(const SizedMap& map, std::ostream* out) {
    *out << map.Name;
}

class SizeEstimate : public testing::TestWithParam<SizedMap> {};

// From a tenth of the run on, the estimate is within twice the truth either way; from three
// tenths on, within one and a half times.
TEST_P(SizeEstimate, IsNearTheRunsSizeFromATenthOn) {
    GetParam().Load();
    const SizeReplay replay = ReplaySize();
    int compared = 0;
    for (const SizeSample& sample : replay.Samples) {
        const double share = sample.Calls / replay.Calls;
        if (share < 0.1) {
            continue;
        }
        SCOPED_TRACE(testing::Message()
                     << "at " << 100 * share << "% of " << replay.Calls << " calls");
        ASSERT_TRUE(sample.Size.has_value());
        const double estimate = sample.Size->Calls;
        const double ratio = std::max(estimate / replay.Calls, replay.Calls / estimate);
        EXPECT_LE(ratio, share < 0.3 ? 2.0 : 1.5) << "estimate " << estimate;
        ++compared;
    }
    EXPECT_GE(compared, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, SizeEstimate,
    testing::Values(SizedMap{"BuiltInPlus4Free", [] { UseBuiltInMapWithFree(4); }},
                    SizedMap{"BuiltInPlus5Free", [] { UseBuiltInMapWithFree(5); }},
                    SizedMap{"SingleBorder24", [] { UseSingleBorderMap(24); }},
                    SizedMap{"SparseRandom35",
                             [] {
                                 // 4.6e6 calls: most paths end before the last region.
                                 std::mt19937 random(3 * 1000 + 35);
                                 std::bernoulli_distribution border(0.05);
                                 VertexCount = 35;
                                 SizeModel(35);
                                 for (int a = 1; a <= 35; ++a) {
                                     for (int c = 1; c < a; ++c) {
                                         if (border(random)) {
                                             Adjacency[a][c] = 1;
                                             Adjacency[c][a] = 1;
                                         }
                                     }
                                 }
                             }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SearchSizeRounds, WeighsRoundsByTheirVariance) {
    SearchSizeRounds rounds;
    EXPECT_FALSE(rounds.Estimate().has_value());
    // 1000 + 9000 with variance 100^2, then 5000 + 4990 with variance 50^2: weights 1 and 4.
    rounds.Add(1000, {9000, 100 * 100, 0});
    rounds.Add(5000, {4990, 50 * 50, 0});
    const std::optional<SearchSize> size = rounds.Estimate();
    ASSERT_TRUE(size.has_value());
    EXPECT_NEAR(size->Calls, (10000 * 1 + 9990 * 4) / 5.0, 1e-6);
    // They agree within their errors, so the error is that of the weighted mean.
    EXPECT_NEAR(size->Error, std::sqrt(1 / (1 / 1e4 + 4 / 1e4)), 1e-6);
}

TEST(SearchSizeRounds, WidensTheErrorWhenRoundsDisagree) {
    SearchSizeRounds rounds;
    rounds.Add(0, {10000, 1000 * 1000, 0});
    rounds.Add(0, {20000, 1000 * 1000, 0});
    const std::optional<SearchSize> size = rounds.Estimate();
    ASSERT_TRUE(size.has_value());
    EXPECT_NEAR(size->Calls, 15000, 1e-6);
    // Their scatter, 5000 either side, not the 707 their own variances would give.
    EXPECT_NEAR(size->Error, 5000, 1e-6);
}

} // namespace
