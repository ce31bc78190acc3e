/*
 * Checks that each of seven addresses, negative and INT_MAX ones among them, reads back its own
 * text, that an unwritten cell reads empty, and that emptying (1, 2) leaves (2, 1) alone.
 */
#include "ui/toolkit/grid_cells.h"

#include <climits>
#include <gtest/gtest.h>

TEST(StringGridCellStore, KeepsEveryAddressApart) {
    GridCells cells;
    const int addresses[][2] = {{1, 2},  {2, 1},       {0, 0},      {-1, 0},
                                {0, -1}, {INT_MAX, 0}, {0, INT_MAX}};
    for (const auto& [col, row] : addresses) {
        cells.Set(col, row, QString("%1;%2").arg(col).arg(row));
    }
    for (const auto& [col, row] : addresses) {
        EXPECT_EQ(cells.Get(col, row), QString("%1;%2").arg(col).arg(row));
    }
    EXPECT_EQ(cells.Get(1, 1), "");
    cells.Set(1, 2, "");
    EXPECT_EQ(cells.Get(1, 2), "");
    EXPECT_EQ(cells.Get(2, 1), "2;1");
}
