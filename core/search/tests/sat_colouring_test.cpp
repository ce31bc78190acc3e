#include "core/search/max_clique.h"
#include "core/search/sat_colouring.h"
#include "core/testing/brute_force_colouring.h"
#include "core/testing/map_families.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every colour count from the clique's up to all of them, asked in a random order of one instance
// that allows them all: the assumptions must keep each question to its own count.
TEST(SatColouring, AnswersEveryColourCountAsBruteForce) {
    std::mt19937 random(31337);
    std::uniform_int_distribution<int> size(1, 9);
    std::uniform_real_distribution<double> density(0.0, 1.0);
    for (int map = 0; map < 1500; ++map) {
        const GeneratedMap generated = RandomMap(random, size(random), density(random));
        const int n = generated.Regions;
        const std::vector<BitSet> neighbours = NeighboursOf(generated);
        const BitSet clique = MaximumClique(n, neighbours.data(), BitsUpTo(n));
        const int q = CountOf(clique);
        const std::vector<BitSet> sameSize =
            CliquesOfSize(n, neighbours.data(), BitsUpTo(n), q, 1000);
        SatColouring sat(n, neighbours.data(), BitsUpTo(n), clique, n, sameSize, {});
        std::vector<int> counts;
        for (int k = q; k <= n; ++k) {
            counts.push_back(k);
        }
        std::shuffle(counts.begin(), counts.end(), random);
        for (const int k : counts) {
            SCOPED_TRACE("map " + std::to_string(map) + ", " + generated.Name +
                         ", k = " + std::to_string(k));
            std::vector<int> expected;
            const bool colourable = BruteForceColourable(n, neighbours, k, expected);
            std::vector<int> colours(n + 1, 0);
            const SatColouring::Answer answer = sat.Colourable(k, colours);
            ASSERT_EQ(answer, colourable ? SatColouring::Answer::Colourable
                                         : SatColouring::Answer::NotColourable);
            if (!colourable) {
                continue;
            }
            int c = 0;
            for (BitSet r = clique; r != 0; r &= r - 1) {
                ASSERT_EQ(colours[LowestOf(r)], ++c);
            }
            for (int v = 1; v <= n; ++v) {
                ASSERT_GE(colours[v], 1);
                ASSERT_LE(colours[v], k);
                for (BitSet r = neighbours[v]; r != 0; r &= r - 1) {
                    ASSERT_NE(colours[v], colours[LowestOf(r)]);
                }
            }
        }
    }
}

// Colour counts two and more above the clique's, where the order among the extra colours is what
// the solver is told: maps of no triangle that need four and five colours.
TEST(SatColouring, ColourCountsWellAboveTheClique) {
    for (const auto& [map, fewest] : {std::pair{MycielskiMap(2), 4}, std::pair{MycielskiMap(3), 5},
                                      std::pair{CrownMap(7), 2}}) {
        const int n = map.Regions;
        const std::vector<BitSet> neighbours = NeighboursOf(map);
        const BitSet clique = MaximumClique(n, neighbours.data(), BitsUpTo(n));
        SatColouring sat(n, neighbours.data(), BitsUpTo(n), clique, n, {}, {});
        for (int k = n; k >= CountOf(clique); --k) {
            std::vector<int> colours(n + 1, 0);
            EXPECT_EQ(sat.Colourable(k, colours), k >= fewest ? SatColouring::Answer::Colourable
                                                              : SatColouring::Answer::NotColourable)
                << map.Name << ", k = " << k;
        }
    }
}

TEST(CliquesOfSize, FindsEachCliqueOnce) {
    std::mt19937 random(8);
    for (int map = 0; map < 300; ++map) {
        const GeneratedMap generated = RandomMap(random, 1 + map % 12, 0.6);
        const int n = generated.Regions;
        const std::vector<BitSet> neighbours = NeighboursOf(generated);
        const int q = CountOf(MaximumClique(n, neighbours.data(), BitsUpTo(n)));
        for (int size = 1; size <= q + 1; ++size) {
            // Every subset of that size that is a clique, by enumeration.
            std::vector<BitSet> expected;
            for (unsigned subset = 0; subset < (1u << n); ++subset) {
                const BitSet set = BitSet{subset} << 1;
                if (CountOf(set) != size) {
                    continue;
                }
                bool clique = true;
                for (BitSet r = set; r != 0; r &= r - 1) {
                    clique = clique && (set & ~BitOf(LowestOf(r)) & ~neighbours[LowestOf(r)]) == 0;
                }
                if (clique) {
                    expected.push_back(set);
                }
            }
            std::vector<BitSet> found =
                CliquesOfSize(n, neighbours.data(), BitsUpTo(n), size, 100000);
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(found, expected) << generated.Name << ", size " << size;
            if (size == q) {
                ASSERT_FALSE(found.empty());
            }
            if (size > q) {
                ASSERT_TRUE(found.empty());
            }
        }
    }
}

} // namespace
