#pragma once

#include "ui/picture/layout/layout_types.h"

namespace layout {

// Drawings checked for the layout's tests by arithmetic of their own, not the layout's.

// How many pairs of lines cross, found by solving for the meeting point of each pair of lines that
// share no region, not by the layout's own orientation test.
int SolvedCrossings(const Positions& at, const std::vector<Line>& lines);

// The median length of the lines as drawn, 1 without lines.
double MedianLineLength(const Positions& at, const std::vector<Line>& lines);

} // namespace layout
