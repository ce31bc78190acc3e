/*
 * Checks FindFewestColours with each of its three methods. It compares against brute force on
 * small random maps, against known answers on map families, against each other on larger generated
 * maps, and on the built-in map. ExpectConsistent is the shared check on every result: it verifies
 * what a result claims that can be checked without solving. On small maps it passes critical
 * regions to ExpectCritical, which uses Induced to cut the map down to them. Solve runs a method
 * to the end with no stop token and no callback. The last test covers BordersOfModel, which turns
 * the model's adjacency matrix into neighbour sets.
 */
#include "core/model/built_in_map.h"
#include "core/model/map_model.h"
#include "core/search/fewest_colours.h"
#include "core/search/model_borders.h"
#include "core/testing/brute_force_colouring.h"
#include "core/testing/map_families.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const FewestColoursMethod Methods[] = {FewestColoursMethod::Dsatur, FewestColoursMethod::Sat,
                                       FewestColoursMethod::Portfolio};

std::string NameOf(FewestColoursMethod method) {
    switch (method) {
    case FewestColoursMethod::Dsatur:
        return "DSATUR";
    case FewestColoursMethod::Sat:
        return "SAT";
    case FewestColoursMethod::Portfolio:
        return "portfolio";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

// The map made of the given regions alone, renumbered 1.. in their order.
std::vector<BitSet> Induced(const std::vector<BitSet>& neighbours,
                            const std::vector<int>& regions) {
    // Slot 0 stays empty, so regions[i] becomes region i + 1. For example, regions {4, 9} with 9
    // in 4's set gives part[1] = {2}.
    std::vector<BitSet> part(regions.size() + 1, 0);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        for (std::size_t j = 0; j < regions.size(); ++j) {
            // Each direction is copied as given, so the part is symmetric only where the input is.
            if ((neighbours[regions[i]] & BitOf(regions[j])) != 0) {
                part[i + 1] |= BitOf(static_cast<int>(j) + 1);
            }
        }
    }
    return part;
}

// Critical regions on a map small enough for brute force: they cannot be coloured with one
// colour less than the answer, and without any one of them they can.
void ExpectCritical(const std::vector<BitSet>& neighbours, const FewestColours& result) {
    const int fewer = result.ColourCount - 1;
    // Scratch output for BruteForceColourable, reused across every call.
    std::vector<int> colours;
    const std::vector<int>& critical = result.Critical;
    // ASSERT here: if the whole set is colourable with fewer colours, checking its subsets means
    // nothing.
    ASSERT_FALSE(BruteForceColourable(static_cast<int>(critical.size()),
                                      Induced(neighbours, critical), fewer, colours));
    for (std::size_t left = 0; left < critical.size(); ++left) {
        std::vector<int> rest = critical;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(left));
        EXPECT_TRUE(BruteForceColourable(static_cast<int>(rest.size()), Induced(neighbours, rest),
                                         fewer, colours))
            << "region " << critical[left] << " need not be critical";
    }
}

// Everything a result claims that can be checked on its own: a proper colouring with exactly
// ColourCount colours, a real clique, critical regions where there may be some, and bounds that
// fit together.
void ExpectConsistent(int n, const std::vector<BitSet>& neighbours, const FewestColours& result) {
    // Colours is indexed by region with an unused slot 0, hence n + 1 entries.
    ASSERT_EQ(static_cast<int>(result.Colours.size()), n + 1);
    std::set<int> used;
    for (int v = 1; v <= n; ++v) {
        ASSERT_GE(result.Colours[v], 1) << "region " << v;
        ASSERT_LE(result.Colours[v], result.ColourCount) << "region " << v;
        used.insert(result.Colours[v]);
        // Checking only u < v covers each pair once, reading v's neighbour set.
        for (int u = 1; u < v; ++u) {
            if ((neighbours[v] & BitOf(u)) != 0) {
                ASSERT_NE(result.Colours[u], result.Colours[v]) << "regions " << u << ", " << v;
            }
        }
    }
    // Every colour lies in 1..ColourCount, so ColourCount distinct values means no colour number
    // is skipped.
    EXPECT_EQ(static_cast<int>(used.size()), result.ColourCount);
    for (std::size_t i = 0; i < result.Clique.size(); ++i) {
        ASSERT_GE(result.Clique[i], 1);
        ASSERT_LE(result.Clique[i], n);
        // Every pair of clique members must border, each checked once by j < i.
        for (std::size_t j = 0; j < i; ++j) {
            ASSERT_NE(neighbours[result.Clique[i]] & BitOf(result.Clique[j]), BitSet{0})
                << "clique regions " << result.Clique[j] << ", " << result.Clique[i];
        }
    }
    // Critical regions come only with a refutation proof, must be fewer than all n regions, sorted
    // and within 1..n. The brute-force check runs only on maps of at most 12 regions.
    if (!result.Critical.empty()) {
        ASSERT_TRUE(result.Proven());
        ASSERT_EQ(result.Proof, LowerBoundProof::Refutation);
        ASSERT_LT(static_cast<int>(result.Critical.size()), n);
        ASSERT_TRUE(std::is_sorted(result.Critical.begin(), result.Critical.end()));
        ASSERT_GE(result.Critical.front(), 1);
        ASSERT_LE(result.Critical.back(), n);
        if (n <= 12) {
            ExpectCritical(neighbours, result);
        }
    }
    EXPECT_LE(result.LowerBound, result.ColourCount);
    // A clique proof's bound is the clique size itself. Any other proof must go past the clique,
    // as on the built-in map, where a clique of 3 gives a bound of 4.
    if (result.Proof == LowerBoundProof::Clique) {
        EXPECT_EQ(static_cast<int>(result.Clique.size()), result.LowerBound);
    } else {
        EXPECT_GT(result.LowerBound, static_cast<int>(result.Clique.size()));
    }
}

FewestColours Solve(const std::vector<BitSet>& neighbours, FewestColoursMethod method) {
    // neighbours carries an unused slot 0, so the region count is one less than its size.
    const int n = static_cast<int>(neighbours.size()) - 1;
    // {} gives a default stop token and no callback, so the run goes to its end.
    return FindFewestColours(n, neighbours.data(), {}, {}, method);
}

TEST(FindFewestColours, MatchesBruteForceOnSmallMaps) {
    // A fixed seed makes the 3000 maps the same on every run: 1 to 10 regions each, at densities
    // from 0 to 1.
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> size(1, 10);
    std::uniform_real_distribution<double> density(0.0, 1.0);
    for (int map = 0; map < 3000; ++map) {
        const GeneratedMap generated = RandomMap(random, size(random), density(random));
        const std::vector<BitSet> neighbours = NeighboursOf(generated);
        const int fewest = BruteForceFewest(generated.Regions, neighbours);
        for (const FewestColoursMethod method : Methods) {
            SCOPED_TRACE("map " + std::to_string(map) + ", " + generated.Name + ", " +
                         NameOf(method));
            const FewestColours result = Solve(neighbours, method);
            ExpectConsistent(generated.Regions, neighbours, result);
            ASSERT_TRUE(result.Proven());
            ASSERT_EQ(result.ColourCount, fewest);
        }
    }
}

// Maps with a known answer, and sizes each method proves in well under a second.
TEST(FindFewestColours, KnownAnswers) {
    struct Known {
        GeneratedMap Map;
        int Colours;
    };
    // MycielskiMap(1..4) needs 3 to 6 colours, one more per step. CrownMap needs 2 at both sizes,
    // and QueensMap(1, 1) is a single region needing one colour.
    const std::vector<Known> known = {
        {QueensMap(5, 5), 5}, {QueensMap(6, 6), 7}, {QueensMap(7, 7), 7}, {QueensMap(4, 7), 7},
        {MycielskiMap(1), 3}, {MycielskiMap(2), 4}, {MycielskiMap(3), 5}, {MycielskiMap(4), 6},
        {CrownMap(6), 2},     {CrownMap(50), 2},    {QueensMap(1, 1), 1},
    };
    for (const Known& k : known) {
        const std::vector<BitSet> neighbours = NeighboursOf(k.Map);
        for (const FewestColoursMethod method : Methods) {
            SCOPED_TRACE(k.Map.Name + ", " + NameOf(method));
            const FewestColours result = Solve(neighbours, method);
            ExpectConsistent(k.Map.Regions, neighbours, result);
            EXPECT_TRUE(result.Proven());
            EXPECT_EQ(result.ColourCount, k.Colours);
        }
    }
}

// The methods share nothing past the first bounds: each must reach the same count.
TEST(FindFewestColours, MethodsAgreeOnGeneratedMaps) {
    // Builds 36 random maps of 35 regions, six at each density, then 10 planar maps of 100 regions
    // and 10 planted maps of 40 regions with 4 + i % 4 planted colours.
    std::mt19937 random(2024);
    std::vector<GeneratedMap> maps;
    for (const double density : {0.05, 0.1, 0.2, 0.3, 0.4, 0.5}) {
        for (int i = 0; i < 6; ++i) {
            maps.push_back(RandomMap(random, 35, density));
        }
    }
    for (int i = 0; i < 10; ++i) {
        maps.push_back(PlanarMap(random, 100));
        maps.push_back(PlantedMap(random, 40, 4 + i % 4, 0.5));
    }
    for (const GeneratedMap& map : maps) {
        const std::vector<BitSet> neighbours = NeighboursOf(map);
        SCOPED_TRACE(map.Name);
        const FewestColours bySat = Solve(neighbours, FewestColoursMethod::Sat);
        const FewestColours byDsatur = Solve(neighbours, FewestColoursMethod::Dsatur);
        ExpectConsistent(map.Regions, neighbours, bySat);
        ExpectConsistent(map.Regions, neighbours, byDsatur);
        ASSERT_TRUE(bySat.Proven());
        ASSERT_TRUE(byDsatur.Proven());
        // Only SAT and DSATUR are compared here; the portfolio does not run.
        ASSERT_EQ(bySat.ColourCount, byDsatur.ColourCount);
    }
}

TEST(FindFewestColours, PlantedColouringsNeedNoMore) {
    std::mt19937 random(99);
    for (int i = 0; i < 30; ++i) {
        // The planted count cycles through 3..8 over the 30 maps. The answer may be below it, so
        // only an upper limit is checked.
        const int planted = 3 + i % 6;
        const GeneratedMap map = PlantedMap(random, 60, planted, 0.6);
        const std::vector<BitSet> neighbours = NeighboursOf(map);
        SCOPED_TRACE(map.Name);
        const FewestColours result = Solve(neighbours, FewestColoursMethod::Sat);
        ExpectConsistent(map.Regions, neighbours, result);
        EXPECT_TRUE(result.Proven());
        EXPECT_LE(result.ColourCount, planted);
    }
}

// No four of its regions border each other: three colours have to be refuted.
TEST(FindFewestColours, BuiltInMapNeedsFour) {
    LoadBuiltInMap();
    const ModelBorders borders = BordersOfModel();
    for (const FewestColoursMethod method : Methods) {
        SCOPED_TRACE(NameOf(method));
        const FewestColours result = Solve(borders.Neighbours, method);
        ExpectConsistent(borders.Count, borders.Neighbours, result);
        EXPECT_TRUE(result.Proven());
        EXPECT_EQ(result.ColourCount, 4);
        EXPECT_EQ(result.Proof, LowerBoundProof::Refutation);
        // The largest clique has three regions but the answer is four, so the bound has to come
        // from refutation.
        EXPECT_EQ(result.Clique.size(), 3u);
        // A region and a ring of an odd number around it: three colours cannot go round the
        // ring, and the hub would need a fourth; without any one of them three colours do.
        const std::vector<int>& critical = result.Critical;
        ASSERT_GE(critical.size(), 4u);
        // Gathers the critical regions into one set so each region's neighbours inside it can be
        // counted.
        const BitSet set = [&] {
            BitSet regions = 0;
            for (const int v : critical) {
                regions |= BitOf(v);
            }
            return regions;
        }();
        int hubs = 0;
        for (const int v : critical) {
            const int around = CountOf(borders.Neighbours[v] & set);
            // The hub borders every other critical region. Each ring region borders its two ring
            // neighbours and the hub, hence 3.
            if (around == static_cast<int>(critical.size()) - 1) {
                ++hubs;
            } else {
                EXPECT_EQ(around, 3) << "region " << v << " of the ring";
            }
        }
        EXPECT_EQ(hubs, 1);
        // One hub plus an odd ring gives an even total, e.g. 1 + 5 = 6.
        EXPECT_EQ(critical.size() % 2, 0u) << "a ring of odd length and its hub";
    }
}

TEST(FindFewestColours, ReportsEveryImprovementInOrder) {
    const GeneratedMap map = MycielskiMap(4);
    const std::vector<BitSet> neighbours = NeighboursOf(map);
    std::vector<FewestColours> reports;
    // No method is passed, so FindFewestColours runs with its default.
    const FewestColours result =
        FindFewestColours(map.Regions, neighbours.data(), {},
                          [&](const FewestColours& now) { reports.push_back(now); });
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i));
        ExpectConsistent(map.Regions, neighbours, reports[i]);
        if (i > 0) {
            // The last may add the critical regions to the proof.
            EXPECT_TRUE(reports[i].LowerBound > reports[i - 1].LowerBound ||
                        reports[i].ColourCount < reports[i - 1].ColourCount ||
                        (i + 1 == reports.size() && reports[i - 1].Critical.empty() &&
                         !reports[i].Critical.empty()));
            EXPECT_GE(reports[i].LowerBound, reports[i - 1].LowerBound);
            EXPECT_LE(reports[i].ColourCount, reports[i - 1].ColourCount);
        }
    }
    // The last report already carries the final bounds.
    EXPECT_EQ(reports.back().LowerBound, result.LowerBound);
    EXPECT_EQ(reports.back().ColourCount, result.ColourCount);
    EXPECT_EQ(result.LowerBound, 6);
    EXPECT_EQ(result.Proof, LowerBoundProof::Refutation);
}

TEST(FindFewestColours, NoRegions) {
    // With zero regions, nullptr is passed for the neighbour sets; the answer is 0 colours and
    // counts as proven.
    const FewestColours result = FindFewestColours(0, nullptr);
    EXPECT_EQ(result.ColourCount, 0);
    EXPECT_TRUE(result.Proven());
}

TEST(BordersOfModel, ReadsEntriesBelowTheDiagonalOnly) {
    std::mt19937 random(5);
    for (int map = 0; map < 50; ++map) {
        // n runs 1, 3, 5, ..., 99 over the 50 maps.
        const int n = 1 + map * 2 % 100;
        VertexCount = n;
        SizeModel(n);
        std::bernoulli_distribution entry(0.3);
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                // Every entry is filled at random, the diagonal and upper triangle included, so
                // the test can show those are ignored.
                Adjacency[a][b] = entry(random) ? 1 : 0;
            }
        }
        const ModelBorders borders = BordersOfModel();
        ASSERT_EQ(borders.Count, n);
        ASSERT_EQ(static_cast<int>(borders.Neighbours.size()), n + 1);
        EXPECT_EQ(borders.Neighbours[0], BitSet{0});
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                // A border exists only where the lower-triangle entry [max][min] is 1; the
                // diagonal never counts.
                const bool border = a != b && Adjacency[std::max(a, b)][std::min(a, b)] == 1;
                ASSERT_EQ((borders.Neighbours[a] & BitOf(b)) != 0, border) << a << ", " << b;
            }
        }
    }
}

} // namespace
