#include "core/model/built_in_map.h"
#include "core/model/map_model.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The built-in map as a region-by-region table of neighbours, written independently of the
// border list the program loads.
const std::vector<std::vector<int>> NeighboursByRegion = {
    {},
    {2, 8},
    {1, 3, 8, 10, 11},
    {2, 4, 11, 12},
    {3, 5, 12},
    {4, 6, 12, 13},
    {5, 7, 13, 14},
    {6, 15, 21},
    {1, 2, 9, 16},
    {8, 10, 16, 17},
    {2, 9, 11, 17, 18},
    {2, 3, 10, 12, 18, 19},
    {3, 4, 5, 11, 13, 19},
    {5, 6, 12, 14, 19, 20},
    {6, 13, 20, 21},
    {7, 21, 25},
    {8, 9, 17},
    {9, 10, 16, 22},
    {10, 11, 19, 22, 23, 26},
    {11, 12, 13, 18, 20, 23},
    {13, 14, 19, 21, 23, 24, 25, 26, 29},
    {7, 14, 15, 20, 25},
    {17, 18, 26, 30},
    {18, 19, 20, 26},
    {20, 26, 27, 28, 29, 30},
    {15, 20, 21, 29},
    {18, 20, 22, 23, 24, 30},
    {24, 28, 30},
    {24, 27, 29, 31},
    {20, 24, 25, 28, 31, 32},
    {22, 24, 26, 27},
    {28, 29, 32, 33},
    {29, 31, 33},
    {31, 32},
};

TEST(BuiltInMap, LoadsExactlyTheNeighbourTable) {
    LoadBuiltInMap();

    ASSERT_EQ(VertexCount, 33);
    ASSERT_EQ(Adjacency.size(), 34u);
    EXPECT_EQ(Colours.size(), 34u);
    int ones = 0;
    for (int a = 0; a <= 33; ++a) {
        ASSERT_EQ(Adjacency[a].size(), 34u);
        for (int b = 0; b <= 33; ++b) {
            const std::vector<int>& neighbours = NeighboursByRegion[a];
            const bool borders =
                std::find(neighbours.begin(), neighbours.end(), b) != neighbours.end();
            EXPECT_EQ(Adjacency[a][b], borders ? 1 : 0) << "entry [" << a << "][" << b << "]";
            EXPECT_EQ(Adjacency[a][b], Adjacency[b][a]) << "entry [" << a << "][" << b << "]";
            ones += Adjacency[a][b];
        }
    }
    EXPECT_EQ(ones, 146);
}

TEST(BuiltInMap, HasTheDescribedShape) {
    EXPECT_EQ(BuiltInMap.size(), 73u);
    std::vector<int> degree(34, 0);
    for (const Border& border : BuiltInMap) {
        EXPECT_LT(border.A, border.B);
        ++degree[border.A];
        ++degree[border.B];
    }
    EXPECT_EQ(*std::max_element(degree.begin() + 1, degree.end()), 9);
    EXPECT_EQ(degree[20], 9);
    EXPECT_EQ(*std::min_element(degree.begin() + 1, degree.end()), 2);
    EXPECT_EQ(degree[1], 2);
    EXPECT_EQ(degree[33], 2);
}

TEST(MapModel, SizingGivesZeroMatrixOfNPlusOne) {
    for (int n : {0, 1, 5}) {
        Adjacency.assign(7, std::vector<int>(7, 1));
        Colours.clear();
        SizeModel(n);
        ASSERT_EQ(Adjacency.size(), static_cast<size_t>(n + 1)) << "N = " << n;
        for (const std::vector<int>& column : Adjacency) {
            EXPECT_EQ(column, std::vector<int>(n + 1, 0)) << "N = " << n;
        }
        EXPECT_EQ(Colours, std::vector<int>(n + 1, 0)) << "N = " << n;
    }
}

TEST(MapModel, SizingKeepsTheColoursThatSurvive) {
    SizeModel(3);
    Colours = {0, 4, 5, 6};
    SizeModel(5);
    EXPECT_EQ(Colours, (std::vector<int>{0, 4, 5, 6, 0, 0}));
    SizeModel(2);
    EXPECT_EQ(Colours, (std::vector<int>{0, 4, 5}));
}

} // namespace
