// Triangles with the triangle on the left of each edge, walked across.
#include "triangle_mesh.h"

#include "exact_predicates.h"

namespace layout {

TriangleMesh::TriangleMesh(const std::vector<Triangle>& triangles) {
    owner_.reserve(3 * triangles.size());
    for (const Triangle& t : triangles) {
        Add(t);
    }
}

int TriangleMesh::Add(const Triangle& t) {
    const int id = Count();
    t_.push_back(t);
    alive_.push_back(true);
    for (int k = 0; k < 3; ++k) {
        owner_[EdgeKey(t[k], t[(k + 1) % 3])] = id;
    }
    return id;
}

void TriangleMesh::Remove(int id) {
    alive_[id] = false;
    const Triangle& t = t_[id];
    for (int k = 0; k < 3; ++k) {
        const auto it = owner_.find(EdgeKey(t[k], t[(k + 1) % 3]));
        if (it != owner_.end() && it->second == id) {
            owner_.erase(it);
        }
    }
}

int TriangleMesh::Owner(int a, int b) const {
    const auto it = owner_.find(EdgeKey(a, b));
    return it == owner_.end() ? -1 : it->second;
}

int TriangleMesh::Third(int id, int a, int b) const {
    for (const int v : t_[id]) {
        if (v != a && v != b) {
            return v;
        }
    }
    return -1;
}

int TriangleMesh::Locate(const std::vector<Point>& points, Point q, int from) const {
    // Sides tried always in the same order can lead a walk round in circles where the triangles
    // are not Delaunay's; from a side chosen at random it ends. The side it came in by is not
    // tried again: q lies on this side of it.
    std::uint32_t random = 0x9e3779b9u;
    int id = from;
    int inA = -1;
    int inB = -1;
    for (;;) {
        random = random * 1664525u + 1013904223u;
        const Triangle& t = t_[id];
        const int first = static_cast<int>((random >> 16) % 3);
        int next = id;
        for (int s = 0; s < 3 && next == id; ++s) {
            const int a = t[(first + s) % 3];
            const int b = t[(first + s + 1) % 3];
            if ((a == inA && b == inB) || Orientation(points[a], points[b], q) >= 0) {
                continue;
            }
            next = Owner(b, a);
            inA = b;
            inB = a;
        }
        if (next < 0 || next == id) {
            return next;
        }
        id = next;
    }
}

} // namespace layout
