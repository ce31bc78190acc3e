// The borders and coasts of a map of countries as lines, and the room for each country's number.
#include "country_borders.h"

#include "plane_geometry.h"

#include <array>
#include <map>

namespace layout {

namespace {

using SegmentKey = std::array<double, 4>;

// The same for both ways along the segment.
SegmentKey KeyOf(Point a, Point b) {
    if (b.X < a.X || (b.X == a.X && b.Y < a.Y)) {
        std::swap(a, b);
    }
    return {a.X, a.Y, b.X, b.Y};
}

template <typename Visit> void ForEachRing(const Country& country, Visit visit) {
    visit(country.Outline);
    for (const Ring& enclave : country.Enclaves) {
        visit(enclave);
    }
}

} // namespace

std::vector<BorderStretch> BorderStretches(const CountryMap& map) {
    // Which countries each segment bounds: one for the coast, two for a border.
    std::map<SegmentKey, std::vector<int>> owners;
    for (int v = 0; v < static_cast<int>(map.Countries.size()); ++v) {
        ForEachRing(map.Countries[v], [&](const Ring& ring) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                owners[KeyOf(ring[i], ring[(i + 1) % ring.size()])].push_back(v);
            }
        });
    }
    std::vector<BorderStretch> stretches;
    for (int v = 0; v < static_cast<int>(map.Countries.size()); ++v) {
        ForEachRing(map.Countries[v], [&](const Ring& ring) {
            const std::size_t n = ring.size();
            std::vector<int> other(n);
            for (std::size_t i = 0; i < n; ++i) {
                const std::vector<int>& by = owners.at(KeyOf(ring[i], ring[(i + 1) % n]));
                other[i] = by.size() < 2 ? Offshore : by[0] == v ? by[1] : by[0];
            }
            // From the start of a run of segments along one neighbour, round the ring once.
            std::size_t start = 0;
            while (start < n && other[start] == other[(start + n - 1) % n]) {
                ++start;
            }
            if (start == n) {
                start = 0;
            }
            for (std::size_t k = 0; k < n;) {
                const std::size_t first = (start + k) % n;
                const int neighbour = other[first];
                BorderStretch stretch{v, neighbour, {ring[first]}};
                do {
                    ++k;
                    stretch.Points.push_back(ring[(start + k) % n]);
                } while (k < n && other[(start + k) % n] == neighbour);
                if (neighbour == Offshore || neighbour > v) {
                    stretches.push_back(std::move(stretch));
                }
            }
        });
    }
    return stretches;
}

std::vector<double> NumberRoom(const CountryMap& map) {
    std::vector<double> room(map.Countries.size(), 0);
    for (std::size_t v = 0; v < map.Countries.size(); ++v) {
        double nearest = 1e300;
        ForEachRing(map.Countries[v], [&](const Ring& ring) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                nearest = std::min(
                    nearest, DistanceToSegment(map.At[v], ring[i], ring[(i + 1) % ring.size()]));
            }
        });
        room[v] = nearest;
    }
    return room;
}

} // namespace layout
