#include "last_report.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/final_result.h"
#include "core/search/reference/reference_search.h"
#include "core/testing/map_families.h"
#include "core/testing/test_maps.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The final colouring found directly against the last report of the search written exactly as its
// definition reads, on maps small enough for it, and against the fast search's on larger ones:
// as FindFinalColouring finds it, and with every question that the quick search cannot answer at
// once left to the SAT solver.

namespace {

FinalColouring LastLiteral;

// False when the literal search needs more than `calls` calls.
bool LiteralLastReport(std::uint64_t calls) {
    LastLiteral = {};
    OnColouringReport = [](const ColouringReport& report) {
        LastLiteral.ColourCount = report.ColourCount;
        LastLiteral.Colours.assign(report.Colours, report.Colours + VertexCount + 1);
        LastLiteral.Colours[0] = 0;
    };
    SetUpRun();
    const bool finished = ReferenceColourVertexWithin(1, calls);
    OnColouringReport = nullptr;
    return finished;
}

// Regions 1..m all bordering each other, then a random map on the rest that does not touch them:
// first fit opens m colours at once, and all of them are alike to the rest.
void UseCliqueThenRandom(std::mt19937& random, int m, int n, double density) {
    std::vector<std::pair<int, int>> entries;
    for (int a = 1; a <= m; ++a) {
        for (int b = 1; b < a; ++b) {
            entries.emplace_back(a, b);
        }
    }
    std::bernoulli_distribution border(density);
    for (int a = m + 1; a <= n; ++a) {
        for (int b = m + 1; b < a; ++b) {
            if (border(random)) {
                entries.emplace_back(a, b);
            }
        }
    }
    UseMap(n, entries);
}

void ExpectBoth(const FinalColouring& expected, const std::string& name) {
    SetUpRun();
    FinalColouring direct;
    ASSERT_TRUE(FindFinalColouring(direct)) << name;
    ASSERT_EQ(direct.ColourCount, expected.ColourCount) << name;
    ASSERT_EQ(direct.Colours, expected.Colours) << name;
    SetUpRun();
    FinalColouring bySat;
    ASSERT_TRUE(FindFinalColouring(bySat, 0)) << name << ", SAT";
    ASSERT_EQ(bySat.ColourCount, expected.ColourCount) << name << ", SAT";
    ASSERT_EQ(bySat.Colours, expected.Colours) << name << ", SAT";
}

void ExpectLiteral(const std::string& name, std::uint64_t calls, int& compared) {
    if (!LiteralLastReport(calls)) {
        return;
    }
    ExpectBoth(LastLiteral, name);
    ++compared;
}

TEST(FindFinalColouring, MatchesTheLiteralSearchOnRandomMaps) {
    std::mt19937 random(1312);
    std::uniform_int_distribution<int> size(0, 9);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    int compared = 0;
    for (int map = 0; map < 3000; ++map) {
        const int n = size(random);
        UseRandomMap(random, n, uniform(random));
        ExpectLiteral("map " + std::to_string(map), 2'000'000, compared);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(compared, 2900);
}

TEST(FindFinalColouring, MatchesTheLiteralSearchOnFamilies) {
    std::mt19937 random(77);
    std::vector<GeneratedMap> maps = {QueensMap(3, 3), QueensMap(2, 5), QueensMap(3, 4),
                                      MycielskiMap(1), MycielskiMap(2), CrownMap(4),
                                      CrownMap(5)};
    for (int i = 0; i < 40; ++i) {
        maps.push_back(PlanarMap(random, 6 + i % 6));
        maps.push_back(PlantedMap(random, 8 + i % 4, 3 + i % 3, 0.7));
    }
    int compared = 0;
    for (const GeneratedMap& map : maps) {
        UseGeneratedMap(map);
        ExpectLiteral(map.Name, 20'000'000, compared);
        if (HasFatalFailure()) {
            return;
        }
    }
    for (int i = 0; i < 200; ++i) {
        UseCliqueThenRandom(random, 2 + i % 3, 10, 0.3 + 0.1 * (i % 5));
        ExpectLiteral("clique then random " + std::to_string(i), 20'000'000, compared);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(compared, 270);
}

// Against the fast search's last report, on `count` maps that make() draws: maps with up to
// 100000 reports are compared, and at least `least` of them must be.
template <typename Make> void ExpectAsTheSearch(int count, int least, Make make) {
    int compared = 0;
    for (int map = 0; map < count; ++map) {
        make();
        const std::optional<FinalColouring> searched = LastReport(100000);
        if (!searched) {
            continue;
        }
        ExpectBoth(*searched,
                   "map " + std::to_string(map) + ", N = " + std::to_string(VertexCount));
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        ++compared;
    }
    EXPECT_GT(compared, least);
}

// Longer proofs, in more parts, on maps dense enough that the search still ends soon.
TEST(FindFinalColouring, SatAloneMatchesTheSearchOnLargerMaps) {
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> size(15, 40);
    std::uniform_real_distribution<double> density(0.1, 0.85);
    ExpectAsTheSearch(1000, 800, [&] {
        const int n = size(random);
        UseRandomMap(random, n, density(random));
    });
}

TEST(FindFinalColouring, SatAloneMatchesTheSearchAfterAFirstClique) {
    std::mt19937 random(5150);
    std::uniform_int_distribution<int> size(12, 24);
    std::uniform_int_distribution<int> clique(2, 5);
    std::uniform_real_distribution<double> density(0.15, 0.7);
    ExpectAsTheSearch(250, 200, [&] {
        const int n = size(random);
        UseCliqueThenRandom(random, clique(random), n, density(random));
    });
}

} // namespace
