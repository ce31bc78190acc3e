#pragma once

#include "map_file.h"

#include <string>
#include <string_view>
#include <vector>

// The DIMACS edge format of graphs to colour: "c" comment lines anywhere, one "p edge N M" line
// (also "p col" or "p edges"), then "e U V" lines, regions numbered from 1. The format's other
// kinds of line, one letter each ("n", "d", "v", "x", and a solver's "s", "b" and "l"), are
// passed over; any other line is refused.

// Reads a text already known to be text. An edge may be given once or twice, either way round:
// one border each. The edge count M of the "p" line must be a number but need not match.
MapReadResult ReadDimacs(std::string_view text);

// Each comment on a "c" line of its own (line ends in it become blanks), then "p edge N M" and
// one "e A B" line per border.
std::string WriteDimacs(const FileMap& map, const std::vector<std::string>& comments);
