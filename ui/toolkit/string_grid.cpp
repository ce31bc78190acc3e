/*
 * Shows a StringGridModel in a table view whose horizontal and vertical headers stand for fixed
 * row 0 and fixed column 0, with a GridCorner widget over cell (0, 0); grid cell (c, r) is model
 * index (r - 1, c - 1). The grid keeps its own current cell, anchor and range, and hands them to
 * the view's selection model through ShowCursor after each change. The count setters resize the
 * model first, then ClampCursor pulls these back inside the data cells. Mouse events on the cells,
 * both headers and the corner all pass through one event filter.
 */
#include "string_grid.h"

#include "cell_delegate.h"
#include "grid_accessible.h"
#include "grid_corner.h"
#include "grid_header.h"
#include "string_grid_model.h"

#include <QAccessible>
#include <algorithm>
#include <utility>

namespace {

// The rectangle with corners a and b, whichever way round they lie.
QRect Span(QPoint a, QPoint b) {
    // Example: a = (5, 5) and b = (3, 2) give corners (3, 2) and (5, 5); both corners are
    // inclusive, so the rectangle is 3 wide and 4 high.
    return {QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))};
}

} // namespace

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(this)), corner_(new GridCorner(this)) {
    // A function-local static is initialised once, so only the first grid built installs the
    // factory.
    static const bool readable = [] {
        QAccessible::installFactory(&GridAccessible::Create);
        return true;
    }();
    (void)readable;
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(model_);
    setItemDelegate(new CellDelegate(this));

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);

    // Row 0 is the horizontal header, so its height is the default row height; column 0 is the
    // vertical header, so its width is the fixed column width.
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    horizontalHeader()->setFixedHeight(defaultRowHeight_);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    verticalHeader()->setFixedWidth(fixedColWidth_);

    // Every mouse event on the cells, the headers and the corner takes the same road.
    for (QWidget* area : {viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport(),
                          static_cast<QWidget*>(corner_)}) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }
    corner_->raise();
    ShowCursor();
}

QString StringGrid::Cells(int ACol, int ARow) const {
    return model_->Cell(ACol, ARow);
}

void StringGrid::SetCells(int ACol, int ARow, const QString& text) {
    model_->SetCell(ACol, ARow, text);
    // Cell (0, 0) has no place in the model, so the corner widget shows its text.
    if (ACol == 0 && ARow == 0) {
        corner_->SetText(text);
        // The view tells a screen reader when data cells change; the corner is ours to tell.
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(0);
        QAccessible::updateAccessibility(&changed);
    }
}

int StringGrid::ColCount() const {
    return model_->ColCount();
}

void StringGrid::SetColCount(int count) {
    model_->SetColCount(count);
    ClampCursor(true);
}

int StringGrid::RowCount() const {
    return model_->RowCount();
}

void StringGrid::SetRowCount(int count) {
    model_->SetRowCount(count);
    ClampCursor(false);
}

void StringGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(width, 0);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    SetColWidth(0, defaultColWidth_);
}

void StringGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::max(height, 0);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    horizontalHeader()->setFixedHeight(defaultRowHeight_);
    updateGeometries();
}

int StringGrid::ColWidth(int ACol) const {
    if (ACol == 0) {
        return fixedColWidth_;
    }
    if (ACol < 0 || ACol >= ColCount()) {
        return defaultColWidth_;
    }
    // Data column c is header section c - 1: ColWidth(3) reads section 2.
    return horizontalHeader()->sectionSize(ACol - 1);
}

void StringGrid::SetColWidth(int ACol, int width) {
    width = std::max(width, 0);
    if (ACol == 0) {
        fixedColWidth_ = width;
        // Column 0 is the vertical header's width; updateGeometries then lays out the viewport and
        // the corner again.
        verticalHeader()->setFixedWidth(width);
        updateGeometries();
    } else if (ACol > 0 && ACol < ColCount()) {
        horizontalHeader()->resizeSection(ACol - 1, width);
    }
}

QRect StringGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) {
        return {};
    }
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    // A data cell's left or top is its section's position inside the viewport plus the viewport's
    // offset in the grid, so a cell scrolled partly away gets a left or top outside the viewport
    // and is not clipped.
    const int left =
        ACol == 0 ? rows->x() : viewport()->x() + columns->sectionViewportPosition(ACol - 1);
    const int width = ACol == 0 ? rows->width() : columns->sectionSize(ACol - 1);
    const int top =
        ARow == 0 ? columns->y() : viewport()->y() + rows->sectionViewportPosition(ARow - 1);
    const int height = ARow == 0 ? columns->height() : rows->sectionSize(ARow - 1);
    return {left, top, width, height};
}

void StringGrid::SetCellColour(std::function<QBrush(int ACol, int ARow)> colour) {
    model_->SetCellColour(std::move(colour));
}

void StringGrid::SetLocked(bool locked) {
    locked_ = locked;
    // A press held across the lock ends here, so its release finds no drag to finish.
    clicking_ = false;
    // Cleared too, so a move after unlocking extends nothing; a half notch kept from before the
    // lock is dropped.
    selecting_ = false;
    wheelDelta_ = 0;
}

void StringGrid::updateGeometries() {
    QTableView::updateGeometries();
    corner_->setGeometry(verticalHeader()->x(), horizontalHeader()->y(), verticalHeader()->width(),
                         horizontalHeader()->height());
}

bool StringGrid::IsDataCell(QPoint cell) const {
    return cell.x() >= 1 && cell.y() >= 1 && cell.x() < ColCount() && cell.y() < RowCount();
}

// With ColCount() = 4, x = 9 becomes 3 and x = 0 becomes 1. Keeping the upper bound at least 1
// keeps std::clamp's bounds in order; with a count of 1 the result is 1.
QPoint StringGrid::ClampToData(QPoint cell) const {
    return {std::clamp(cell.x(), 1, std::max(ColCount() - 1, 1)),
            std::clamp(cell.y(), 1, std::max(RowCount() - 1, 1))};
}

QModelIndex StringGrid::IndexOf(QPoint cell) const {
    return model_->index(cell.y() - 1, cell.x() - 1);
}

bool StringGrid::AskSelect(QPoint cell) {
    // Starts true, so with no handler connected the move is allowed; a handler clears it through
    // the reference during the emit.
    bool canSelect = true;
    emit OnSelectCell(cell.x(), cell.y(), canSelect);
    return canSelect;
}

void StringGrid::MakeCurrent(QPoint cell, bool keepAnchor) {
    current_ = cell;
    if (!keepAnchor) {
        // Without keepAnchor the range collapses to the cell; with it, anchor (2, 3) and cell (3,
        // 4) span (2, 3) to (3, 4).
        anchor_ = cell;
    }
    selection_ = Span(anchor_, cell);
    ShowCursor();
}

// The current cell stays; only the range follows. Scrolling to the reached cell is what lets a
// drag past an edge keep scrolling.
void StringGrid::ExtendTo(QPoint cell) {
    if (!IsDataCell(cell)) {
        return;
    }
    selection_ = Span(anchor_, cell);
    ShowCursor();
    scrollTo(IndexOf(cell));
}

void StringGrid::ShowCursor() {
    // NoUpdate moves the current index without touching the selection; ClearAndSelect then
    // replaces the selection with the range.
    selectionModel()->setCurrentIndex(IndexOf(current_), QItemSelectionModel::NoUpdate);
    selectionModel()->select(
        QItemSelection(IndexOf(selection_.topLeft()), IndexOf(selection_.bottomRight())),
        QItemSelectionModel::ClearAndSelect);
}

void StringGrid::ClampCursor(bool columns) {
    // Anchor and range shrink silently. Example: current (9, 9) and SetRowCount(5) give (9, 4);
    // the row changed, so OnSelectCell(9, 4) is raised.
    anchor_ = ClampToData(anchor_);
    selection_ = Span(ClampToData(selection_.topLeft()), ClampToData(selection_.bottomRight()));
    const QPoint clamped = ClampToData(current_);
    const bool moved = columns ? clamped.x() != current_.x() : clamped.y() != current_.y();
    if (moved) {
        // The cell has to move whatever the handler answers: the old one is gone.
        AskSelect(clamped);
        current_ = clamped;
    }
    ShowCursor();
}
