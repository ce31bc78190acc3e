#pragma once

#include "layout_types.h"
#include "triangle_mesh.h"

#include <optional>
#include <vector>

namespace layout {

// The constrained Delaunay triangulation of points with every given line among its edges, kept
// where the lines close it in: the triangles that cannot be reached from far away without
// crossing a line. Each triangle counter-clockwise, of positive area in the plane's own x and y.
// Its tests are exact, so that points on a line or a circle, or a few units in the last place
// apart, are told apart as they are. Nothing when two points coincide, a coordinate is not
// finite, or a line runs through a point or across another line.
std::optional<std::vector<Triangle>> TriangulateEnclosed(const std::vector<Point>& points,
                                                         const std::vector<Line>& lines);

} // namespace layout
