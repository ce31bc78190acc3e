// The count of crossing lines against the drawing checks' own count, which solves for each pair's
// meeting point.
#include "drawing_checks.h"

#include "ui/picture/layout/line_crossings.h"

#include <gtest/gtest.h>
#include <random>

namespace layout {

namespace {

TEST(LineCrossings, CountsAsSolvingForEachMeetingPointDoes) {
    std::mt19937 random(11);
    for (const int regions : {4, 12, 40, 120}) {
        std::uniform_real_distribution<double> at(0, 1);
        std::uniform_int_distribution<int> region(0, regions - 1);
        for (int drawing = 0; drawing < 20; ++drawing) {
            Positions p;
            for (int v = 0; v < regions; ++v) {
                p.push_back({at(random), at(random)});
            }
            std::vector<Line> lines;
            for (int i = 0; i < 2 * regions; ++i) {
                const int a = region(random);
                const int b = region(random);
                if (a != b) {
                    lines.push_back({a, b});
                }
            }
            EXPECT_EQ(CountCrossings(p, lines), SolvedCrossings(p, lines)) << regions;
        }
    }
}

// Lines that share a region, touch, or run along each other do not cross; two that cross at a
// point inside both do, whichever way round they are given.
TEST(LineCrossings, OnlyCrossingsInsideBothLinesCount) {
    const Positions p{{0, 0}, {2, 0}, {1, -1}, {1, 1}, {1, 0}, {3, 0}, {1, 2}};
    const struct {
        Line First;
        Line Second;
        int Crossings;
    } cases[] = {
        {{0, 1}, {2, 3}, 1}, {{1, 0}, {3, 2}, 1}, {{0, 1}, {4, 3}, 0},
        {{0, 1}, {4, 5}, 0}, {{0, 1}, {0, 3}, 0}, {{0, 1}, {3, 6}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountCrossings(p, {c.First, c.Second}), c.Crossings)
            << c.First.A << "-" << c.First.B << " and " << c.Second.A << "-" << c.Second.B;
    }
}

} // namespace

} // namespace layout
