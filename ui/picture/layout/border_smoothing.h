#pragma once

#include "country_shapes.h"
#include "island_countries.h"

#include <optional>

namespace layout {

// An island's borders drawn as a map's: each stretch between two meeting points of three or more
// countries (or the sea) worn slightly irregular, then rounded, the same for the countries on
// both sides of it. A stretch that would then cross another, or leave a region outside its
// country, is only rounded, or kept straight. at: the regions' positions, which stay inside.
// Nothing if even the straight stretches cross, come within a hair of one another, or leave a
// region out: on a drawing so crowded, as some large trees are, the points the cut works out in
// doubles come that near. (Its triangulation's tests are exact: it is not to blame.)
struct SmoothIsland {
    std::vector<Country> Countries;
    Ring Coast;
};

std::optional<SmoothIsland> SmoothBorders(const IslandOutline& island, const Positions& at);

} // namespace layout
