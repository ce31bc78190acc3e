#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What the batch commands share: the map read from a file into the model, and a colouring
// written out in the DIMACS solution convention.

// Reads the file ("-" the standard input, as it is handed over) and makes its map the model, as the
// window holds it after opening the file and refreshing the tables. False, after the window's
// message on err, when it cannot be read.
bool LoadMapForBatch(const std::string& path, std::ostream& err);

// "s col K", then "l REGION COLOUR" for regions 1..colours.size() - 1. Returns the exit code: 1,
// after a message on err, when it cannot be written.
int PrintColouring(int count, const std::vector<int>& colours, std::ostream& out,
                   std::ostream& err);
