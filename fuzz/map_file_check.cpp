/*
 * Parses arbitrary bytes as a map file and, when they are accepted, checks the parsed map and
 * writes it out again in two ways. ReadMapText gives either a map or an error with a line and a
 * reason. An accepted map must have a valid region count and strictly ordered, unique borders. It
 * is then written both as DIMACS and through MapFromMarks and SavedMapText from a mirrored mark
 * grid, and each text is parsed again and compared with Same. Every failed check goes through
 * Fail, which prints to stderr and aborts so the fuzzer records the input.
 */
#include "map_file_check.h"

#include "core/files/dimacs_format.h"
#include "core/files/map_text.h"
#include "core/files/marked_map.h"
#include "core/model/map_model.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "map file check: %s %s\n", what, detail.c_str());
    std::abort();
}

// Compares the region count and the borders position by position, so the same borders in another
// order count as a different map.
bool Same(const FileMap& x, const FileMap& y) {
    if (x.VertexCount != y.VertexCount || x.Borders.size() != y.Borders.size()) {
        return false;
    }
    for (std::size_t i = 0; i < x.Borders.size(); ++i) {
        if (x.Borders[i].A != y.Borders[i].A || x.Borders[i].B != y.Borders[i].B) {
            return false;
        }
    }
    return true;
}

void ReadBack(const FileMap& map, const std::string& text, const char* writer) {
    const MapReadResult again = ReadMapText(text);
    if (!again.Ok()) {
        Fail(writer, "wrote a file that reads as an error: " + again.Error.What);
    }
    if (!Same(again.Map, map)) {
        Fail(writer, "wrote a file that reads as another map");
    }
}

} // namespace

void CheckMapFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MapReadResult read = ReadMapText(bytes);
    if (!read.Ok()) {
        // A refusal needs a non-negative line and a non-empty reason; any refusal meeting that
        // ends the check.
        if (read.Error.Line < 0 || read.Error.What.empty()) {
            Fail("a refusal without a line or a reason");
        }
        return;
    }
    const FileMap& map = read.Map;
    if (map.VertexCount < 1 || map.VertexCount > MaxVertexCount) {
        Fail("accepted a region count of", std::to_string(map.VertexCount));
    }
    for (std::size_t i = 0; i < map.Borders.size(); ++i) {
        const Border& b = map.Borders[i];
        if (b.A < 1 || b.A >= b.B || b.B > map.VertexCount) {
            Fail("accepted a border out of place:",
                 std::to_string(b.A) + "-" + std::to_string(b.B));
        }
        // Each border must be greater than the one before, comparing A first and then B. So 1-3
        // after 1-2 passes, but a repeated 1-2, or 1-5 after 2-4, fails, which also rules out
        // duplicates.
        if (i > 0 && (map.Borders[i - 1].A > b.A ||
                      (map.Borders[i - 1].A == b.A && map.Borders[i - 1].B >= b.B))) {
            Fail("borders not in order or not once each");
        }
    }
    ReadBack(map, WriteDimacs(map, {"written back"}), "the DIMACS writer");

    // As the window holds an opened map: both entries of every border marked.
    std::vector<std::vector<bool>> marks(map.VertexCount + 1,
                                         std::vector<bool>(map.VertexCount + 1, false));
    // Marks are set both ways, so the grid is mirrored, and b.A < b.B keeps the diagonal clear;
    // MapFromMarks must therefore count nothing unmirrored below the diagonal and nothing on it.
    for (const Border& b : map.Borders) {
        marks[b.A][b.B] = true;
        marks[b.B][b.A] = true;
    }
    const MarkedMap saved =
        MapFromMarks(map.VertexCount, [&](int col, int row) { return marks[col][row]; });
    if (saved.UnmirroredBelow != 0 || saved.OnDiagonal != 0) {
        Fail("a save of an opened map found marks to leave out");
    }
    ReadBack(map, SavedMapText(saved), "a save from the grid");
}
