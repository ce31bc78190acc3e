#pragma once

#include "layout_types.h"

#include <array>
#include <optional>
#include <vector>

namespace layout {

// The constrained Delaunay triangulation of points with every given line among its edges, kept
// where the lines close it in: the triangles that cannot be reached from far away without
// crossing a line. Each triangle counter-clockwise, of positive area in the plane's own x and y.
// Nothing when two points coincide or a line runs through a point or across another line.
using Triangle = std::array<int, 3>;

std::optional<std::vector<Triangle>> TriangulateEnclosed(const std::vector<Point>& points,
                                                         const std::vector<Line>& lines);

} // namespace layout
