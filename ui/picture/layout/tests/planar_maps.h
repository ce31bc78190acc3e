#pragma once

#include "ui/picture/layout/layout_types.h"

#include <string>
#include <vector>

namespace layout {

// Maps whose lines can be drawn without crossings, for the countries' tests and pictures.
struct PlanarMap {
    std::string Name;
    int Regions = 0;
    std::vector<Line> Lines;
};

PlanarMap BuiltInPlanarMap();
// The Voronoi cells of random points in a rectangle, each the part nearest its point: two
// regions border where their cells meet along a line, as real countries do.
PlanarMap VoronoiMap(int regions, unsigned seed);
PlanarMap GridMap(int width, int height);
// A grid with one diagonal across each square, which way drawn at random.
PlanarMap DiagonalGridMap(int width, int height, unsigned seed);
PlanarMap TriangulationMap(int regions, unsigned seed);
// Each region after the first bordering one before it, drawn at random.
PlanarMap TreeMap(int regions, unsigned seed);
// The map with small pieces hung on regions of it drawn at random: in turn a region of one
// border, a path of two, a triangle hung by one corner. Drawn inside a face, each is an
// enclave.
PlanarMap WithHangers(PlanarMap map, int trees, unsigned seed);
// The maps side by side, numbered on from one another, then regions without borders.
PlanarMap Together(const std::vector<PlanarMap>& maps, int lone);

} // namespace layout
