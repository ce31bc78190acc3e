#pragma once

#include "map_file.h"

#include <string>
#include <string_view>

// The encodings a map file may come in, brought to UTF-8 for the formats' readers.

struct DecodedText {
    // UTF-8, without a byte order mark. Meaningful only when Error.What is empty.
    std::string Text;
    MapFileError Error;
};

// UTF-8, with or without a byte order mark; UTF-16 with a byte order mark, or without one when
// its first character is ASCII (every map file starts so) and the rest decodes cleanly; any
// other bytes that are text but not UTF-8 as Latin-1, since the formats themselves are ASCII and
// only comments carry other letters. Refuses binary data (a NUL, a control character other than
// tab, line ends, form feed and vertical tab) at its line, and UTF-32 with what to do.
DecodedText DecodeText(std::string_view bytes);

// Length of the UTF-8 sequence at the start of bytes, 0 when it is not one: no overlong forms,
// no surrogates, nothing beyond U+10FFFF. bytes must not be empty.
std::size_t Utf8SequenceLength(std::string_view bytes);
