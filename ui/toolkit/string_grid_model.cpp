/*
 * Holds the grid's counts, the fixed row and column included, and reports one row and one column
 * fewer to the view. Texts live in a GridCells store keyed by grid address whatever the size, so
 * data and headerData read the store, and SetCell tells the view only about cells it shows.
 * Backgrounds come from a callback asked at paint time.
 */
#include "string_grid_model.h"

#include <QBrush>
#include <algorithm>
#include <utility>

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void StringGridModel::SetColCount(int count) {
    count = std::max(count, 1);
    if (count > colCount_) {
        // Model column = grid column - 1: growing from 5 to 8 inserts model columns 4 to 6, and
        // shrinking from 8 to 4 removes 3 to 6. Texts of removed columns stay in the store.
        beginInsertColumns({}, colCount_ - 1, count - 2);
        colCount_ = count;
        endInsertColumns();
    } else if (count < colCount_) {
        beginRemoveColumns({}, count - 1, colCount_ - 2);
        colCount_ = count;
        endRemoveColumns();
    }
}

void StringGridModel::SetRowCount(int count) {
    count = std::max(count, 1);
    // The same mapping as for columns, one row less.
    if (count > rowCount_) {
        beginInsertRows({}, rowCount_ - 1, count - 2);
        rowCount_ = count;
        endInsertRows();
    } else if (count < rowCount_) {
        beginRemoveRows({}, count - 1, rowCount_ - 2);
        rowCount_ = count;
        endRemoveRows();
    }
}

void StringGridModel::SetCell(int col, int row, const QString& text) {
    // Writing the same text again raises nothing.
    if (cells_.Get(col, row) == text) {
        return;
    }
    cells_.Set(col, row, text);
    // Only what is on show needs telling; a text outside the size waits in the store.
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_ || (col == 0 && row == 0)) {
        return;
    }
    // Row 0 is horizontal header section col - 1; column 0 is vertical section row - 1.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else {
        const QModelIndex changed = index(row - 1, col - 1);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

void StringGridModel::SetCellColour(CellColour colour) {
    colour_ = std::move(colour);
    // With no data cells index(0, 0) is invalid, so nothing is raised.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
    }
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_ - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_ - 1;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    if (role == Qt::DisplayRole) {
        return cells_.Get(col, row);
    }
    if (role == Qt::BackgroundRole && colour_) {
        const QBrush brush = colour_(col, row);
        // An empty QVariant lets the view draw its default background.
        const bool plain = brush.style() == Qt::NoBrush ||
                           (brush.style() == Qt::SolidPattern && !brush.color().isValid());
        return plain ? QVariant() : QVariant(brush);
    }
    return {};
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    return orientation == Qt::Horizontal ? cells_.Get(section + 1, 0) : cells_.Get(0, section + 1);
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
