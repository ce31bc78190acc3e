#include "map_edit.h"

#include "core/model/map_borders.h"
#include "ui/toolkit/string_grid.h"

#include <algorithm>

namespace {

constexpr int Side = MaxVertexCount + 1;

} // namespace

void NoteWrite(MapEdit& edit, int col, int row, const QString& before, const QString& after) {
    const auto same = std::find_if(edit.Cells.begin(), edit.Cells.end(), [&](const CellChange& c) {
        return c.Col == col && c.Row == row;
    });
    if (same == edit.Cells.end()) {
        if (before != after) {
            edit.Cells.push_back({col, row, before, after});
        }
    } else if (same->Before == after) {
        edit.Cells.erase(same);
    } else {
        same->After = after;
    }
}

bool Alters(const MapEdit& edit) {
    return !edit.Cells.empty() || edit.CountBefore != edit.CountAfter ||
           edit.FileBefore != edit.FileAfter;
}

GridMarks MarksOf(const StringGrid& grid) {
    GridMarks marks(Side * Side);
    for (int c = 0; c < Side; ++c) {
        for (int r = 0; r < Side; ++r) {
            if ((c == 0) == (r == 0)) {
                marks[c * Side + r] = grid.Cells(c, r);
            }
        }
    }
    return marks;
}

std::vector<CellChange> MarkChanges(const GridMarks& before, const GridMarks& after) {
    std::vector<CellChange> changes;
    for (int i = 0; i < Side * Side; ++i) {
        if (before[i] != after[i]) {
            changes.push_back({i / Side, i % Side, before[i], after[i]});
        }
    }
    return changes;
}
