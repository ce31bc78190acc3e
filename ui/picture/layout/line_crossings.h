#pragma once

#include "layout_types.h"

namespace layout {

// How many pairs of lines cross, drawn straight between the positions. Lines that share a region
// meet there and do not count; nor do lines that only touch or run along each other.
int CountCrossings(const Positions& at, const std::vector<Line>& lines);

} // namespace layout
