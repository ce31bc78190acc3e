#pragma once

#include "layout_types.h"

#include <optional>
#include <vector>

namespace layout {

// One island of countries cut from a drawing without crossings of a map whose regions all hang
// together: each region the pieces of the faces around it, cut from the middle of each of its
// lines to a meeting point inside each face; the sea closed off by a ring around the drawing, and
// the coast where the land's pieces meet the sea's. Rings are lists of indices into Points, each
// with its inside on the left (of positive area in the plane's own x and y); a region hanging
// into a face of its only neighbours comes out as an enclave, a hole in that neighbour.
struct IslandOutline {
    std::vector<Point> Points;
    // [region]: its outline first, then its enclaves.
    std::vector<std::vector<std::vector<int>>> Countries;
    std::vector<int> Coast;
};

// at: two regions or more, lines between them all without crossings, each pair once. Nothing if
// the drawing cannot be cut so, as when a region lies on a line between two others.
std::optional<IslandOutline> CutIsland(const Positions& at, const std::vector<Line>& lines);

} // namespace layout
