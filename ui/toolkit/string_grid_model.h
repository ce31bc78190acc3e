#pragma once

#include "grid_cells.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <functional>

// The table model behind a string grid. Grid cell (c, r) with c, r >= 1 is model index
// (r - 1, c - 1); cells (c, 0) and (0, r) are the horizontal and vertical header sections. The
// corner cell (0, 0) is stored here but has no place in the model.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A colour or a brush; an invalid colour or no brush leaves the cell's default background.
    using CellColour = std::function<QBrush(int ACol, int ARow)>;

    explicit StringGridModel(QObject* parent = nullptr);

    // Grid counts, the fixed column and row included; at least 1.
    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);

    QString Cell(int col, int row) const { return cells_.Get(col, row); }
    void SetCell(int col, int row, const QString& text);
    void SetCellColour(CellColour colour);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GridCells cells_;
    int colCount_ = 5;
    int rowCount_ = 5;
    CellColour colour_;
};
