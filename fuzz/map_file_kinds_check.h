#pragma once

#include <cstddef>
#include <cstdint>

// Makes, from the bytes, a file of some kind under a name of odd bytes in a fresh folder: a
// regular file, a named pipe with a silent writer, a socket, a folder, a link to a file, a
// dangling link, a loop of links, or a read-only file with a second name. Then reads it, and
// saves the rest of the bytes to it. The reader must refuse what is no regular file at once and
// read a regular one as its bytes read; a save must write a regular file or a link's target
// (with the user's leave when read-only, keeping its other name), refuse anything else, and
// leave nothing behind in the folder. Prints what differs and aborts otherwise.
void CheckMapFileKinds(const std::uint8_t* data, std::size_t size);
