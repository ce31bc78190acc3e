// Crossings counted with each line tested only against those whose boxes meet its own, found in
// an R-tree; among a few lines, every pair.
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

// Below this many lines, testing every pair costs less than building the tree: the drawing's
// checks ask about a region's few lines and one other, over and over.
constexpr std::size_t FewLines = 24;

bool Cross(const Positions& at, const Line& l, const Line& m) {
    const bool shareARegion = l.A == m.A || l.A == m.B || l.B == m.A || l.B == m.B;
    return !shareARegion && SegmentsCross(at[l.A], at[l.B], at[m.A], at[m.B]);
}

int CountEveryPair(const Positions& at, const std::vector<Line>& lines) {
    int crossings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            crossings += Cross(at, lines[i], lines[j]);
        }
    }
    return crossings;
}

} // namespace

int CountCrossings(const Positions& at, const std::vector<Line>& lines) {
    if (lines.size() < FewLines) {
        return CountEveryPair(at, lines);
    }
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
        for (const auto& [nearBox, j] : near) {
            crossings += j > i && Cross(at, lines[i], lines[j]);
        }
    }
    return crossings;
}

} // namespace layout
