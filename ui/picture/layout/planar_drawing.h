#pragma once

#include "layout_types.h"

#include <optional>

namespace layout {

// A drawing of a planar map with no two lines crossing: Boost's planar embedding, its largest
// face as the outline on a circle, and every other region at the mean of its neighbours in the
// embedding completed to triangles (Tutte's barycentric drawing, which for such a triangulation
// is free of crossings). Nothing for a map that is not planar.
struct PlanarDrawing {
    Positions At;
    // The regions of the outline.
    std::vector<bool> Outline;
};

std::optional<PlanarDrawing> DrawPlanar(int regions, const std::vector<Line>& lines);

} // namespace layout
