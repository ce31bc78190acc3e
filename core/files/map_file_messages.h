#pragma once

#include "map_file.h"

#include <string>

// The messages the user reads when a map cannot be opened or saved, the same in the window and
// on the command line: the file, the line if there is one, and what is wrong.
std::string OpenFailedMessage(const std::string& path, const MapFileError& error);
std::string SaveFailedMessage(const std::string& path, const std::string& what);

// A file's name as the messages show it, whatever bytes it has: each byte that is not part of
// UTF-8 text, and each control character, as \xHH; a long one cut to its end, the part that
// tells files apart.
std::string ShownPath(const std::string& path);
