#pragma once

#include "layout_types.h"

#include <vector>

namespace layout {

// The ring that closes off an island's sea: the convex hull of its regions pushed out by the
// reach, its corners rounded, as points counter-clockwise about a step apart, and never more
// than the most points.
std::vector<Point> SeaRing(const Positions& at, double reach, double step, int mostPoints);

} // namespace layout
