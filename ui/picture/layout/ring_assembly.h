#pragma once

#include "layout_types.h"

#include <utility>
#include <vector>

namespace layout {

// Directed edges between points, each piece of a shape's edge with its inside on the left,
// gathered into the rings round the pieces' union: edges that run both ways, between two of its
// pieces, drop out. Where a ring meets itself at a point it keeps to the corner of its inside
// it came in by: two shapes touching at a point come out as two rings, an outline and a hole
// touching at a point as one ring through the point twice. Empty if the edges do not close into
// rings.
std::vector<std::vector<int>> JoinRings(const std::vector<std::pair<int, int>>& edges,
                                        const std::vector<Point>& points);

// Of a ring of indices into points: positive counter-clockwise.
double SignedArea(const std::vector<int>& ring, const std::vector<Point>& points);

} // namespace layout
