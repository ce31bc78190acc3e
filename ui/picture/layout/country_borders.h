#pragma once

#include "country_shapes.h"

#include <vector>

namespace layout {

// The lines a map of countries is drawn with, each once: a stretch of border between two
// countries, or of coast between a country and the sea, as one line from end to end, so that a
// dashed pen runs on along it.
struct BorderStretch {
    int A = 0;
    // The other country, greater than A; Offshore for the coast.
    int B = 0;
    std::vector<Point> Points;
};

inline constexpr int Offshore = -1;

// Found where the outlines of two countries run along the same points, as the countries are
// drawn: the same points for both sides of a border.
std::vector<BorderStretch> BorderStretches(const CountryMap& map);

// How far from its position each country's outline is, [region]: the room for its number.
std::vector<double> NumberRoom(const CountryMap& map);

} // namespace layout
