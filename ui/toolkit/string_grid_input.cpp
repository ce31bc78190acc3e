// How the grid answers the mouse, the wheel and the keyboard.

#include "grid_corner.h"
#include "string_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The first section wholly in view.
int FirstWholeSection(const QHeaderView& header) {
    // A first section that starts above or left of the viewport's origin is partly hidden, so the
    // next one is the first whole one.
    const int first = header.logicalIndexAt(0);
    return header.sectionViewportPosition(first) < 0 ? first + 1 : first;
}

// The section a drag reaches at pos along a header whose viewport is extent long: the one under
// the mouse, or past an edge the first one not wholly in view, so that the drag scrolls on.
int DragSection(const QHeaderView& header, int pos, int extent) {
    // Example with 20-pixel rows in a 205-pixel viewport: rows 0 to 9 fill 200 pixels and row 10
    // shows 5. Below the bottom, the edge row is 10 and not whole, so 10 is returned, and
    // scrolling to it moves the view one row on. An edge of -1 means the sections end before the
    // viewport does.
    const int last = header.count() - 1;
    if (pos < 0) {
        return std::max(FirstWholeSection(header) - 1, 0);
    }
    if (pos >= extent) {
        const int edge = header.logicalIndexAt(extent - 1);
        if (edge < 0) {
            return last;
        }
        const bool whole =
            header.sectionViewportPosition(edge) + header.sectionSize(edge) <= extent;
        return std::min(whole ? edge + 1 : edge, last);
    }
    const int section = header.logicalIndexAt(pos);
    return section < 0 ? last : section;
}

// How many sections, from the first whole one on, fit wholly into extent; at least 1.
int WholeSections(const QHeaderView& header, int extent) {
    // Example: 30-pixel columns in a 160-pixel viewport give 5, since the sixth would end at 180.
    // The floor of 1 keeps a page step moving when one section is wider than the view.
    int count = 0;
    for (int section = FirstWholeSection(header);
         section < header.count() &&
         header.sectionViewportPosition(section) + header.sectionSize(section) <= extent;
         ++section) {
        ++count;
    }
    return std::max(count, 1);
}

bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

// A position before the viewport's start lies on a header and gives 0; past the last section
// logicalIndexAt gives -1, which is kept; otherwise section s is cell s + 1.
QPoint StringGrid::CellAt(QPoint gridPos) const {
    const auto section = [](const QHeaderView& header, int pos) {
        if (pos < 0) {
            return 0;
        }
        const int found = header.logicalIndexAt(pos);
        return found < 0 ? -1 : found + 1;
    };
    return {section(*horizontalHeader(), gridPos.x() - viewport()->x()),
            section(*verticalHeader(), gridPos.y() - viewport()->y())};
}

QPoint StringGrid::DragTarget(QPoint gridPos) const {
    // The + 1 makes every result a data cell of at least 1, so a drag onto the headers or the
    // corner stops at the first column or row.
    return {
        DragSection(*horizontalHeader(), gridPos.x() - viewport()->x(), viewport()->width()) + 1,
        DragSection(*verticalHeader(), gridPos.y() - viewport()->y(), viewport()->height()) + 1};
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    // The view watches its scroll bars too; those keep working as usual.
    const bool cellArea = watched == viewport() || watched == horizontalHeader()->viewport() ||
                          watched == verticalHeader()->viewport() || watched == corner_;
    if (!cellArea) {
        return QTableView::eventFilter(watched, event);
    }
    // Mouse events on these areas are consumed even while locked, so they go no further; a wheel
    // event is consumed only when HandleWheel says so, and otherwise the view scrolls.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        HandleMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Wheel:
        return HandleWheel(static_cast<QWheelEvent*>(event));
    default:
        return QTableView::eventFilter(watched, event);
    }
}

void StringGrid::HandleMouse(QWidget* source, QMouseEvent* event) {
    if (locked_) {
        return;
    }
    const QPoint gridPos = source->mapTo(this, event->position().toPoint());
    // X and Y are reported from the corner's top-left, which is the top-left of cell (0, 0).
    const QPoint areaPos = gridPos - corner_->pos();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        setFocus(Qt::MouseFocusReason);
        if (event->button() == Qt::LeftButton) {
            const QPoint cell = CellAt(gridPos);
            // Only a left press on a data cell is held; after a press on a header, on the corner
            // or on empty space, the release raises only OnMouseUp.
            clicking_ = IsDataCell(cell);
            selecting_ = false;
            // Shift extends from the existing anchor without asking the handler, and the current
            // cell stays.
            if (clicking_ && modifiers.testFlag(Qt::ShiftModifier)) {
                ExtendTo(cell);
                selecting_ = true;
            } else if (clicking_ && AskSelect(cell)) {
                MakeCurrent(cell, false);
                selecting_ = true;
            }
        }
        emit OnMouseDown(event->button(), modifiers, areaPos.x(), areaPos.y());
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click selects nothing and will not click.
        setFocus(Qt::MouseFocusReason);
        if (event->button() == Qt::LeftButton) {
            clicking_ = false;
            selecting_ = false;
        }
        emit OnMouseDown(event->button(), modifiers, areaPos.x(), areaPos.y());
        break;
    case QEvent::MouseMove:
        if (selecting_) {
            ExtendTo(DragTarget(gridPos));
        }
        emit OnMouseMove(modifiers, areaPos.x(), areaPos.y());
        break;
    case QEvent::MouseButtonRelease:
        // Releasing another button ends no left drag. A held left release raises OnMouseMove,
        // OnClick and OnMouseUp in that order.
        if (event->button() == Qt::LeftButton && clicking_) {
            if (selecting_) {
                ExtendTo(DragTarget(gridPos));
            }
            clicking_ = false;
            selecting_ = false;
            emit OnMouseMove(modifiers, areaPos.x(), areaPos.y());
            emit OnClick();
        }
        emit OnMouseUp(event->button(), modifiers, areaPos.x(), areaPos.y());
        break;
    default:
        break;
    }
}

bool StringGrid::HandleWheel(QWheelEvent* event) {
    if (locked_) {
        // Consumed while locked, so the view does not scroll either.
        return true;
    }
    // Without the focus, or turned sideways, the wheel just scrolls.
    if (!hasFocus() || event->angleDelta().y() == 0) {
        return false;
    }
    // Turns add up across events: -60, -30 and -30 reach -120 and move one row down, and -240
    // moves two. A positive delta, turning up, moves up.
    wheelDelta_ += event->angleDelta().y();
    for (; wheelDelta_ >= QWheelEvent::DefaultDeltasPerStep;
         wheelDelta_ -= QWheelEvent::DefaultDeltasPerStep) {
        Navigate(current_ - QPoint(0, 1), false);
    }
    for (; wheelDelta_ <= -QWheelEvent::DefaultDeltasPerStep;
         wheelDelta_ += QWheelEvent::DefaultDeltasPerStep) {
        Navigate(current_ + QPoint(0, 1), false);
    }
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Keypad arrows count as arrows; Alt or Meta make the key not ours.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) || !IsNavigationKey(key)) {
        // Not ours: typed text, Enter and access keys go on to the window.
        event->ignore();
        return;
    }
    // Here the event is not ignored, so a locked grid, or one with no data cells, swallows the
    // navigation keys.
    if (locked_ || !IsDataCell({1, 1})) {
        return;
    }
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Ctrl with Up or Down scrolls one step, moves no cell and raises nothing.
    if (ctrl && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        verticalScrollBar()->triggerAction(key == Qt::Key_Up
                                               ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
        return;
    }
    Navigate(KeyTarget(key, ctrl), modifiers.testFlag(Qt::ShiftModifier));
}

// The target may lie outside the data cells; Navigate clamps it. With a 160 by 205 viewport of 30
// by 20 cells, colStep under Ctrl is 5 and rowPage is 10: Ctrl+Right from column 2 goes to 7, and
// PageDown from row 3 goes to 13.
QPoint StringGrid::KeyTarget(int key, bool ctrl) const {
    const int col = current_.x();
    const int row = current_.y();
    const int colStep = ctrl ? WholeSections(*horizontalHeader(), viewport()->width()) : 1;
    const int rowPage = WholeSections(*verticalHeader(), viewport()->height());
    const int topRow = FirstWholeSection(*verticalHeader()) + 1;
    switch (key) {
    case Qt::Key_Left:
        return {col - colStep, row};
    case Qt::Key_Right:
        return {col + colStep, row};
    case Qt::Key_Up:
        return {col, row - 1};
    case Qt::Key_Down:
        return {col, row + 1};
    case Qt::Key_PageUp:
        return {col, ctrl ? topRow : row - rowPage};
    case Qt::Key_PageDown:
        return {col, ctrl ? topRow + rowPage - 1 : row + rowPage};
    case Qt::Key_Home:
        return {1, ctrl ? 1 : row};
    case Qt::Key_End:
        return {ColCount() - 1, ctrl ? RowCount() - 1 : row};
    default:
        return current_;
    }
}

void StringGrid::Navigate(QPoint cell, bool keepAnchor) {
    // A target that clamps to the current cell raises nothing, for example Left in column 1.
    // Otherwise OnClick follows, whether or not the handler allowed the move.
    cell = ClampToData(cell);
    if (cell == current_) {
        return;
    }
    if (AskSelect(cell)) {
        MakeCurrent(cell, keepAnchor);
    }
    emit OnClick();
}
