#pragma once

#include "edge_keys.h"
#include "layout_types.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace layout {

// Triangles over points, each counter-clockwise, with the triangle on the left of each directed
// edge: to step across edges, go round a corner and walk to a point.

using Triangle = std::array<int, 3>;

class TriangleMesh {
public:
    TriangleMesh() = default;
    explicit TriangleMesh(const std::vector<Triangle>& triangles);

    // The new triangle's number: numbers are never given again.
    int Add(const Triangle& t);
    void Remove(int id);

    const Triangle& operator[](int id) const { return t_[id]; }
    bool Alive(int id) const { return alive_[id]; }
    int Count() const { return static_cast<int>(t_.size()); }

    // The triangle with the edge from a to b on its way round, or -1.
    int Owner(int a, int b) const;
    // The corner of the triangle that is neither a nor b.
    int Third(int id, int a, int b) const;

    // The triangle that holds q inside or on its sides, walked to from the one given across each
    // side that q lies beyond; -1 if the walk leaves the triangles. On every way out of a set of
    // triangles that is convex, q lies outside them all.
    int Locate(const std::vector<Point>& points, Point q, int from) const;

private:
    std::vector<Triangle> t_;
    std::vector<bool> alive_;
    std::unordered_map<std::uint64_t, int> owner_;
};

} // namespace layout
