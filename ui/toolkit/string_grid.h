#pragma once

#include "readable_grid.h"

#include <QBrush>
#include <QTableView>
#include <functional>

class GridCorner;
class StringGridModel;

// A grid of cell texts addressed (column, row), column first, both from 0, with one fixed row 0
// and one fixed column 0 that stay in place while the rest scrolls. Texts are stored whatever
// the current size. The user selects a rectangle of cells with the mouse and moves the current
// cell with the keyboard or the wheel; nothing can be typed into a cell. The grid raises its own
// events in a fixed order (see the signals) instead of the view's usual ones.
class StringGrid : public QTableView, public ReadableGrid {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)

public:
    explicit StringGrid(QWidget* parent = nullptr);

    // The empty string for a cell never written.
    QString Cells(int ACol, int ARow) const override;
    // Any cell may be written, also outside the current size.
    void SetCells(int ACol, int ARow, const QString& text);

    // Counts include the fixed column and row; at least 1.
    int ColCount() const override;
    void SetColCount(int count);
    int RowCount() const override;
    void SetRowCount(int count);

    // Setting a default gives every column (row) that size again, the fixed one included.
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);

    // Column 0 is the fixed column. Columns outside the current size have no width of their own:
    // they read the default and ignore writes.
    int ColWidth(int ACol) const;
    void SetColWidth(int ACol, int width);

    // The current cell; starts at (1, 1).
    int Col() const override { return current_.x(); }
    int Row() const override { return current_.y(); }
    // The selected range: left = first column, top = first row, right and bottom inclusive.
    QRect Selection() const override { return selection_; }

    // The cell's rectangle in the grid's own coordinates; fixed cells lie on the headers and the
    // corner. Empty for a cell outside the current size.
    QRect CellRect(int ACol, int ARow) const override;

    // The cell under a point in grid coordinates: 0 on the fixed column or row, -1 beyond the
    // last column or row.
    QPoint CellAt(QPoint gridPos) const override;

    // Background of data cells, asked at paint time: a colour or a brush; an invalid colour or no
    // brush means the default.
    void SetCellColour(std::function<QBrush(int ACol, int ARow)> colour);

    // A locked grid ignores the mouse on its cells and headers, the wheel and the navigation
    // keys, and raises nothing; its scroll bars still work.
    void SetLocked(bool locked);
    bool Locked() const { return locked_; }

    // The setters under the names the form compiler writes for these properties.
    void setColCount(int count) { SetColCount(count); }
    void setRowCount(int count) { SetRowCount(count); }
    void setDefaultColWidth(int width) { SetDefaultColWidth(width); }
    void setDefaultRowHeight(int height) { SetDefaultRowHeight(height); }

signals:
    // A cell is about to become current; clearing CanSelect keeps the current cell.
    void OnSelectCell(int ACol, int ARow, bool& CanSelect);
    // X, Y: the mouse position from the top-left of the corner cell.
    void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    bool IsDataCell(QPoint cell) const;
    QPoint ClampToData(QPoint cell) const;
    QModelIndex IndexOf(QPoint cell) const;
    // The data cell a drag reaches at a point in grid coordinates, however far outside.
    QPoint DragTarget(QPoint gridPos) const;

    // Raises OnSelectCell and returns whether the move is allowed.
    bool AskSelect(QPoint cell);
    // keepAnchor: the selection then spans from the anchor to the new current cell.
    void MakeCurrent(QPoint cell, bool keepAnchor);
    void ExtendTo(QPoint cell);
    // A keyboard or wheel move: OnSelectCell, the move if allowed, then OnClick.
    void Navigate(QPoint cell, bool keepAnchor);
    // Hands the current cell and the selection to the view's selection model.
    void ShowCursor();
    // Keeps the cursor inside the data cells after the size shrank.
    void ClampCursor(bool columns);

    void HandleMouse(QWidget* source, QMouseEvent* event);
    bool HandleWheel(QWheelEvent* event);
    QPoint KeyTarget(int key, bool ctrl) const;

    StringGridModel* model_;
    GridCorner* corner_;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int fixedColWidth_ = 64;
    QPoint current_{1, 1};
    QPoint anchor_{1, 1};
    QRect selection_{1, 1, 1, 1};
    // A left press on a data cell is held, so its release clicks...
    bool clicking_ = false;
    // ... and, unless the handler refused the cell, moves extend the range.
    bool selecting_ = false;
    bool locked_ = false;
    // Wheel turns smaller than a notch, kept until they add up to one.
    int wheelDelta_ = 0;
};
