#pragma once

#include "map_file.h"

#include <string_view>

// Reads a map from a file's bytes, in whichever of the two formats they are written: a 0/1
// matrix when the first line that is neither blank nor a "c" comment starts with a digit, the
// DIMACS edge format otherwise. The bytes are first brought to UTF-8 (see text_encoding.h), so
// binary data is refused and UTF-16 or Latin-1 text read.
MapReadResult ReadMapText(std::string_view bytes);
