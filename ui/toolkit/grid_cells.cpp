#include "grid_cells.h"

QString GridCells::Get(int col, int row) const {
    const auto found = texts_.find(Key(col, row));
    return found == texts_.end() ? QString() : found->second;
}

void GridCells::Set(int col, int row, const QString& text) {
    if (text.isEmpty()) {
        texts_.erase(Key(col, row));
    } else {
        texts_[Key(col, row)] = text;
    }
}

std::uint64_t GridCells::Key(int col, int row) {
    return (std::uint64_t{static_cast<std::uint32_t>(col)} << 32) | static_cast<std::uint32_t>(row);
}
