#include "last_report.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/final_result.h"
#include "core/testing/test_maps.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

FinalColouring Direct() {
    SetUpRun();
    FinalColouring result;
    EXPECT_TRUE(FindFinalColouring(result));
    return result;
}

void ExpectSame(const FinalColouring& direct, const std::optional<FinalColouring>& searched) {
    ASSERT_TRUE(searched.has_value());
    ASSERT_EQ(direct.ColourCount, searched->ColourCount);
    ASSERT_EQ(direct.Colours, searched->Colours);
}

TEST(FindFinalColouring, MatchesTheSearchOnRandomMaps) {
    std::mt19937 random(7031);
    std::uniform_int_distribution<int> size(0, 14);
    // Skewed towards sparse maps, where the last report lies furthest from the first.
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int map = 0; map < 10000; ++map) {
        const int n = size(random);
        const double density = 0.9 * uniform(random) * uniform(random);
        UseRandomMap(random, n, density);
        SCOPED_TRACE("map " + std::to_string(map) + ", N = " + std::to_string(n) + ", density " +
                     std::to_string(density));
        ExpectSame(Direct(), LastReport());
        if (HasFatalFailure()) {
            return;
        }
    }
}

// More regions and colours: longer proofs, which split into more parts, for maps dense enough
// that the search still ends soon.
TEST(FindFinalColouring, MatchesTheSearchOnLargerDenseMaps) {
    std::mt19937 random(90210);
    std::uniform_int_distribution<int> size(15, 30);
    std::uniform_real_distribution<double> density(0.1, 0.85);
    int compared = 0;
    for (int map = 0; map < 3000; ++map) {
        const int n = size(random);
        const double d = density(random);
        UseRandomMap(random, n, d);
        const std::optional<FinalColouring> searched = LastReport(100000);
        if (!searched) {
            continue;
        }
        ++compared;
        SCOPED_TRACE("map " + std::to_string(map) + ", N = " + std::to_string(n) + ", density " +
                     std::to_string(d));
        ExpectSame(Direct(), searched);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(compared, 2900);
}

TEST(FindFinalColouring, BuiltInMap) {
    LoadBuiltInMap();
    const FinalColouring result = Direct();
    EXPECT_EQ(result.ColourCount, 4);
    EXPECT_EQ(std::vector<int>(result.Colours.begin() + 1, result.Colours.end()),
              (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 3, 1, 3, 4, 3, 4, 3, 4, 4, 2,
                                1, 2, 1, 2, 4, 4, 4, 3, 3, 3, 1, 2, 2, 4, 3, 2}));
}

// Region 1 keeps colour 1, region 2 needs colour 2, and every free region ends on the larger
// of the two colours open: 1, 2, 2, ..., 2.
TEST(FindFinalColouring, SingleBorderMap) {
    for (const int n : {2, 3, 12, 100}) {
        UseSingleBorderMap(n);
        const FinalColouring result = Direct();
        std::vector<int> expected(n + 1, 2);
        expected[0] = 0;
        expected[1] = 1;
        EXPECT_EQ(result.ColourCount, 2) << n;
        EXPECT_EQ(result.Colours, expected) << n;
        if (n <= 12) {
            ExpectSame(result, LastReport());
        }
    }
}

TEST(FindFinalColouring, LeavesTheSearchStateAlone) {
    LoadBuiltInMap();
    SetUpRun();
    std::vector<int> colours = Colours;
    colours[5] = 7;
    Colours = colours;
    ColourCount = 3;
    MaxColours = 9;
    Searching = false;
    FinalColouring result;
    ASSERT_TRUE(FindFinalColouring(result));
    EXPECT_EQ(Colours, colours);
    EXPECT_EQ(ColourCount, 3);
    EXPECT_EQ(MaxColours, 9);
    EXPECT_FALSE(Searching);
}

} // namespace
