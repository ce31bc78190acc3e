#pragma once

#include "map_file.h"

#include <string>

// Reads the map in the file at path (see map_text.h for what it may hold). The path is the bytes
// the system gave, UTF-8 or not. Only a regular file is read: it is opened so that nothing can
// block (a named pipe whose writer stays silent, a device) and what it is is checked on the open
// file, so a folder, a pipe, a socket or a device is refused at once with what it is. A file
// larger than MaxMapFileBytes is refused by its size, before reading anything. A missing or
// unreadable file comes back as an error about the whole file.
MapReadResult ReadMapFile(const std::string& path);

// Reads the map on the standard input as it is, from where it stands: a pipe, a socket, a
// terminal, or a file at the offset it was handed over at. Waits for its writer, as a filter does;
// refused once more than MaxMapFileBytes have come.
MapReadResult ReadStandardInput();
