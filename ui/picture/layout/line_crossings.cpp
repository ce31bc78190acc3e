// Crossings counted with each line tested only against those whose boxes meet its own, found in
// an R-tree.
#include "line_crossings.h"

#include "plane_geometry.h"

#include <algorithm>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <iterator>

namespace layout {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Corner = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Corner>;
using Boxed = std::pair<Box, int>;

Box BoxOf(Point a, Point b) {
    return {{std::min(a.X, b.X), std::min(a.Y, b.Y)}, {std::max(a.X, b.X), std::max(a.Y, b.Y)}};
}

bool ShareARegion(const Line& l, const Line& m) {
    return l.A == m.A || l.A == m.B || l.B == m.A || l.B == m.B;
}

} // namespace

int CountCrossings(const Positions& at, const std::vector<Line>& lines) {
    std::vector<Boxed> boxes;
    boxes.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        boxes.push_back({BoxOf(at[lines[i].A], at[lines[i].B]), static_cast<int>(i)});
    }
    // Built from all the boxes at once, the tree is packed, its nodes overlapping least.
    const bgi::rtree<Boxed, bgi::quadratic<16>> tree(boxes);
    int crossings = 0;
    std::vector<Boxed> near;
    for (const auto& [box, i] : boxes) {
        near.clear();
        tree.query(bgi::intersects(box), std::back_inserter(near));
        const Line& l = lines[i];
        for (const auto& [nearBox, j] : near) {
            const Line& m = lines[j];
            crossings +=
                j > i && !ShareARegion(l, m) && SegmentsCross(at[l.A], at[l.B], at[m.A], at[m.B]);
        }
    }
    return crossings;
}

} // namespace layout
