#pragma once

#include "core/files/map_file.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Map files for tests: the bad ones every reader of files must refuse, and generators of
// well-known graph colouring instances written as their published DIMACS files are.

struct BadMapFile {
    const char* Name;
    std::string Bytes;
    int Line;
    std::string What;
};

// Files whose bytes are wrong, with the line and the reason a reader must give.
const std::vector<BadMapFile>& BadMapFiles();

using Edges = std::vector<std::pair<int, int>>;

// The n by n queens graph: a square per region, bordering every square a queen reaches in one
// move.
Edges QueensGraph(int n);
inline int QueensGraphRegions(int n) {
    return n * n;
}

// The Mycielski graph M_order: M2 is a single border, each next one the Mycielskian of the one
// before. The benchmark sets' file mycielK holds M(K+1), whose chromatic number is K+1.
Edges MycielskiGraph(int order, int& regions);

// The file as the benchmark sets publish it: comments, "p edge N M" and every edge given both
// ways round.
std::string PublishedDimacs(const std::string& name, int regions, const Edges& edges);

inline bool operator==(const Border& x, const Border& y) {
    return x.A == y.A && x.B == y.B;
}

inline void PrintTo(const Border& border, std::ostream* out) {
    *out << border.A << "-" << border.B;
}
