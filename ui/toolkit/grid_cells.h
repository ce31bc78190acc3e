#pragma once

#include <QString>
#include <cstdint>
#include <unordered_map>

// Cell texts of a grid by (column, row). The store knows nothing of the grid's current size, so
// texts written beyond it survive a shrink and reappear when the grid grows again.
class GridCells {
public:
    // The empty string for a cell never written.
    QString Get(int col, int row) const;
    void Set(int col, int row, const QString& text);

private:
    static std::uint64_t Key(int col, int row);

    // Only non-empty texts are kept.
    std::unordered_map<std::uint64_t, QString> texts_;
};
