#pragma once

#include "layout_types.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace layout {

// A map drawn as countries: for a map whose lines can be drawn without crossings, a shape for
// each region, sharing a border with each region it borders and touching any other at most at a
// point. Each group of regions that border one another is an island in the sea, laid out by
// LayOutMap on its own, the islands in rows; a region without borders is an island of its own.
// The whole is turned so that the box round it is the least, wider than high.

// A closed ring: its last point joins its first.
using Ring = std::vector<Point>;

struct Country {
    // The inside on its left: of positive area in x and y as given.
    Ring Outline;
    // Holes, each filled by whole countries bordering only this one and those inside with them.
    std::vector<Ring> Enclaves;
};

struct CountryMap {
    // [region]: where it stands, inside its country: its island's drawing by LayOutMap, spread
    // where crowded, in lines of about one length.
    Positions At;
    // [region]
    std::vector<Country> Countries;
    // One for each island, its inside on its left, filled by the countries of its regions.
    std::vector<Ring> Coasts;
};

// Nothing for a map whose lines cannot be drawn without crossings, and for the odd one whose
// drawing stays so crowded that its borders would come within a hair of one another (a
// ten-millionth of its island's size), as some large trees do: the picture keeps its discs for
// those. Nothing either once a stop is asked for: it stops soon after.
// drawn: LayOutMap's drawing of the whole map if it is made already, which a map of one island
// then starts from rather than making it again.
std::optional<CountryMap> DrawCountries(int regions, const std::vector<Line>& lines,
                                        std::stop_token stop = {}, const Positions& drawn = {});

} // namespace layout
