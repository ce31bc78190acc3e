#pragma once

#include <iosfwd>
#include <string>

// Colours the map in a file without a window: what a full run of Ok would end with, found
// directly, in the DIMACS solution convention ("s col K", then "l REGION COLOUR" per region) on
// out; "-" reads the standard input as it is handed over. A file that cannot be opened gets the
// window's message on err.
// Returns the exit code.
int ColourInBatch(const std::string& path, std::ostream& out, std::ostream& err);
