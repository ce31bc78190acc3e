#pragma once

#include "core/model/map_borders.h"

#include <cstddef>
#include <string>

// A map as files carry it, and what reading one can find wrong.

// Larger files are refused unread. A map of 100 regions with every border written twice, as
// "e 100 99" lines, takes about 100 kB, and its matrix about 30 kB.
inline constexpr std::size_t MaxMapFileBytes = 1024 * 1024;

// What is wrong with a file, in Russian, and the line where it is; Line 0 when it is about the
// file as a whole.
struct MapFileError {
    int Line = 0;
    std::string What;
};

struct MapReadResult {
    // Meaningful only when Ok().
    FileMap Map;
    MapFileError Error;

    bool Ok() const { return Error.What.empty(); }
};

inline MapReadResult ReadFailure(int line, std::string what) {
    return {{}, {line, std::move(what)}};
}
