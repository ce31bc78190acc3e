#pragma once

#include <QColor>

// How the window's grids colour their cells.

// The adjacency grid tints the cells on and below the diagonal: only marks above it (column
// greater than row) are borders the colouring sees.
QColor AdjacencyCellColour(int ACol, int ARow);

// A fill for each colour number of a result, distinct among the first ones and light enough
// for the number written on it to stay readable; invalid for a cell holding no colour number.
QColor ColourNumberFill(int colour);
