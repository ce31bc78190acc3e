#pragma once

#include "file_target.h"

#include <string_view>

// Replaces the content of the existing file target with bytes, in place: the file keeps its
// names, owner, group, mode and everything else. Reserves the room the new content needs before
// changing anything, and writes the old content back when writing the new one fails. 0, or the
// errno of what failed; restored tells whether the old content was put back after a failure.
int WriteInPlace(const FileTarget& target, std::string_view bytes, bool& restored);
