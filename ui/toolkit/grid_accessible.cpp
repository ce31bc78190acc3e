#include "grid_accessible.h"

#include "readable_grid.h"

#include <QPointer>
#include <QWidget>

namespace {

// One cell of a grid, by its address: text, place and state as the grid has them now.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(QWidget* widget, const ReadableGrid* grid, QPoint cell)
        : widget_(widget), grid_(grid), cell_(cell) {}

    bool isValid() const override {
        return widget_ != nullptr && cell_.x() < grid_->ColCount() && cell_.y() < grid_->RowCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? grid_->Cells(cell_.x(), cell_.y()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect cell = grid_->CellRect(cell_.x(), cell_.y());
        return {widget_->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override {
        return cell_.y() == 0   ? QAccessible::ColumnHeader
               : cell_.x() == 0 ? QAccessible::RowHeader
                                : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QRect cell = grid_->CellRect(cell_.x(), cell_.y());
        state.invisible = !widget_->isVisible() || !widget_->rect().intersects(cell);
        if (IsData()) {
            state.selectable = true;
            state.focusable = true;
            state.selected = isSelected();
            state.focused =
                widget_->hasFocus() && grid_->Col() == cell_.x() && grid_->Row() == cell_.y();
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only data cells have a place in the table of data cells.
        return type == QAccessible::TableCellInterface && IsData()
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return grid_->Selection().contains(cell_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {Table()->Cell(cell_.x(), 0)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {Table()->Cell(0, cell_.y())};
    }
    int columnIndex() const override { return cell_.x() - 1; }
    int rowIndex() const override { return cell_.y() - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool IsData() const { return cell_.x() > 0 && cell_.y() > 0; }
    GridAccessible* Table() const { return static_cast<GridAccessible*>(parent()); }

    // The grid goes with its widget.
    QPointer<QWidget> widget_;
    const ReadableGrid* grid_;
    const QPoint cell_;
};

} // namespace

GridAccessible::GridAccessible(QWidget* widget, const ReadableGrid* grid)
    : QAccessibleWidget(widget, QAccessible::Table), grid_(grid) {}

GridAccessible::~GridAccessible() {
    for (const QAccessible::Id id : cells_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface* GridAccessible::Create(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const auto* grid = dynamic_cast<const ReadableGrid*>(object);
    return widget != nullptr && grid != nullptr ? new GridAccessible(widget, grid) : nullptr;
}

QAccessibleInterface* GridAccessible::Cell(int col, int row) const {
    const QPoint cell(col, row);
    if (const auto found = cells_.constFind(cell); found != cells_.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* made = new GridCellAccessible(widget(), grid_, cell);
    cells_.insert(cell, QAccessible::registerAccessibleInterface(made));
    return made;
}

int GridAccessible::childCount() const {
    return grid_->ColCount() * grid_->RowCount();
}

QAccessibleInterface* GridAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    const int columns = grid_->ColCount();
    return Cell(index % columns, index / columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto cell = cells_.constBegin(); cell != cells_.constEnd(); ++cell) {
        if (cell.value() == id && cell.key().x() < grid_->ColCount() &&
            cell.key().y() < grid_->RowCount()) {
            return cell.key().y() * grid_->ColCount() + cell.key().x();
        }
    }
    return -1;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    if (!widget()->rect().contains(at)) {
        return nullptr;
    }
    const QPoint cell = grid_->CellAt(at);
    return cell.x() >= 0 && cell.y() >= 0 ? Cell(cell.x(), cell.y()) : nullptr;
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                               : QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount()
               ? Cell(column + 1, row + 1)
               : nullptr;
}

int GridAccessible::columnCount() const {
    return grid_->ColCount() - 1;
}

int GridAccessible::rowCount() const {
    return grid_->RowCount() - 1;
}

QString GridAccessible::columnDescription(int column) const {
    return grid_->Cells(column + 1, 0);
}

QString GridAccessible::rowDescription(int row) const {
    return grid_->Cells(0, row + 1);
}

int GridAccessible::selectedCellCount() const {
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> selected;
    const QRect range = grid_->Selection();
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int col = range.left(); col <= range.right(); ++col) {
            selected.append(Cell(col, row));
        }
    }
    return selected;
}
