#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// The fewest colours of the map in a file, without a window: "c" lines with the count and its
// proof, in the window's words, then the colouring as "s col K" and "l REGION COLOUR" lines on
// out. After `seconds`, if given, the search stops: the best colouring found is printed, after
// "c" lines with the bounds and where they come from. A file that cannot be read gets the
// window's message on err. Returns the exit code: 0, 1 for a file that cannot be read or output
// that cannot be written, 3 when the time ran out before the proof.
int MinimumInBatch(const std::string& path, std::optional<double> seconds, std::ostream& out,
                   std::ostream& err);
