#pragma once

#include <vector>

namespace layout {

// A map as the layout sees it: regions 0 to N-1 and the lines between them, placed in the
// plane with y growing downwards, as on the screen.

struct Point {
    double X = 0;
    double Y = 0;
};

// One line between two different regions, each pair at most once.
struct Line {
    int A = 0;
    int B = 0;
};

using Positions = std::vector<Point>;

} // namespace layout
