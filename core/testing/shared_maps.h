#pragma once

// The field's benchmark maps, kept outside the project where they are at hand: their folder, the
// fewest colours each of those with at most 100 regions needs (as the literature gives them),
// and their borders read plainly, for tests and benchmarks that use them when they are there.

#include "map_families.h"

#include <string>
#include <vector>

struct SharedMap {
    std::string Name; // the file's name without ".col"
    int Regions = 0;
    int Fewest = 0;
};

// The folder named by MAP_COLOURING_SHARED_MAPS, or else shared/maps/dimacs beside the project's
// folder; empty when it does not exist.
std::string SharedMapsFolder();

// The 13 maps of at most 100 regions, smallest first within each family.
const std::vector<SharedMap>& SharedMapsUpTo100();
// Those a test proves the answer of: all of them, but under the sanitizers not myciel6, whose
// proof takes a minute in an optimised build. Says which it leaves out.
std::vector<SharedMap> SharedMapsToProve();

// The folder's file for the map.
std::string SharedMapPath(const std::string& folder, const SharedMap& map);

// The "p" and "e" lines of a DIMACS file, anything else passed over (the field's files end in a
// line of their own, "s K"); each border once. Regions 0 when the file cannot be read.
GeneratedMap ReadSharedMap(const std::string& path);
