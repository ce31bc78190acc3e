#pragma once

#include "layout_types.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace layout {

// The legs of a face, from the middle of each side that is a border or coast to the face's
// meeting point, meet there in their order round the face; between two legs lies the corner of
// one region, or of the sea. Where a region has more than one corner round the point, it would
// be pinched there, so the legs of what lies between two of its corners move to a point of their
// own nearby, and its corners join round that point: the region then encloses what lay between,
// an enclave. One corner at each point, the root, stays; what moves is the side of the two away
// from it, the widest such side first, so that what is nested in it moves along and is parted
// at the new point in turn.
//
// legs[k]: indices into points, the last the meeting point; labels[k]: whose the corner after
// leg k is. New meeting points are added to points, each with the one it moved from in movedFrom,
// the steps between them in links. A new point stays closer to the old than any of room, pairs
// of indices of segments, and clear of the legs that stay by more than clearance. False if it
// cannot be so placed, as in a face drawn as thin as a hair.
bool PartEnclaves(int meeting, const std::vector<int>& labels,
                  const std::vector<std::pair<int, int>>& room, double clearance,
                  std::vector<Point>& points, std::vector<std::vector<int>>& legs,
                  std::unordered_map<int, int>& movedFrom, std::vector<std::pair<int, int>>& links);

} // namespace layout
