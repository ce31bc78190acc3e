// Rings joined from pieces' edges, where they touch at a point.
#include "ui/picture/layout/ring_assembly.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace layout {

namespace {

// The pieces: two unit squares touching at one corner, (1, 1), each cut into two triangles, the
// edges given in an order that reaches the corner from each square in turn.
const std::vector<Point> Points{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 1}, {2, 2}, {1, 2}};

std::vector<std::pair<int, int>> TouchingSquares() {
    return {{0, 1}, {4, 5}, {1, 2}, {5, 6}, {2, 0}, {6, 2}, {0, 2}, {2, 4}, {2, 3}, {3, 0}};
}

std::set<int> Corners(const std::vector<int>& ring) {
    return {ring.begin(), ring.end()};
}

TEST(RingAssembly, DropsEdgesBetweenPiecesAndPartsRingsTouchingAtAPoint) {
    const auto rings = JoinRings(TouchingSquares(), Points);
    ASSERT_EQ(rings.size(), 2u);
    std::set<std::set<int>> found{Corners(rings[0]), Corners(rings[1])};
    EXPECT_EQ(found, (std::set<std::set<int>>{{0, 1, 2, 3}, {2, 4, 5, 6}}));
    for (const auto& ring : rings) {
        EXPECT_EQ(ring.size(), 4u);
        EXPECT_DOUBLE_EQ(SignedArea(ring, Points), 1);
    }
}

// A square with a triangular hole touching its outline at a corner: one ring, through the point
// twice, round the square less the hole.
TEST(RingAssembly, JoinsAHoleTouchingTheOutlineIntoOneRing) {
    const std::vector<Point> points{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {2, 0}, {3, 2}};
    // The outline 0-5-1-2-3 round, the hole 5-4-6 clockwise, touching it at 5.
    const std::vector<std::pair<int, int>> edges{{0, 5}, {5, 1}, {1, 2}, {2, 3},
                                                 {3, 0}, {5, 4}, {4, 6}, {6, 5}};
    const auto rings = JoinRings(edges, points);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].size(), 8u);
    EXPECT_EQ(std::count(rings[0].begin(), rings[0].end(), 5), 2);
    EXPECT_DOUBLE_EQ(SignedArea(rings[0], points), 15);
}

TEST(RingAssembly, NothingForEdgesThatDoNotClose) {
    EXPECT_TRUE(JoinRings({{0, 1}, {1, 2}}, Points).empty());
}

} // namespace

} // namespace layout
