#include "grid_driver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

GridDriver::GridDriver(StringGrid& grid) : grid_(grid) {
    QObject::connect(&grid, &StringGrid::OnSelectCell, [this](int col, int row, bool& can) {
        log << QString("SelectCell(%1,%2)").arg(col).arg(row);
        can = can && canSelect;
    });
    QObject::connect(&grid, &StringGrid::OnMouseDown, [this] { log << "MouseDown"; });
    QObject::connect(&grid, &StringGrid::OnMouseMove, [this] { log << "MouseMove"; });
    QObject::connect(&grid, &StringGrid::OnMouseUp, [this] { log << "MouseUp"; });
    QObject::connect(&grid, &StringGrid::OnClick, [this] { log << "Click"; });
}

std::pair<QWidget*, QPoint> GridDriver::Aim(QPoint at) const {
    QWidget* target = grab_;
    if (target == nullptr) {
        target = grid_.childAt(at);
    }
    if (target == nullptr) {
        target = &grid_;
    }
    return {target, target->mapFrom(&grid_, at)};
}

void GridDriver::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const auto [target, local] = Aim(at);
    grab_ = target;
    held_ |= button;
    QTest::mousePress(target, button, modifiers, local);
}

void GridDriver::DoubleClickPress(QPoint at, Qt::MouseButton button) {
    const auto [target, local] = Aim(at);
    grab_ = target;
    held_ |= button;
    QTest::mouseDClick(target, button, Qt::NoModifier, local);
}

void GridDriver::Move(QPoint at, Qt::KeyboardModifiers modifiers) {
    const auto [target, local] = Aim(at);
    QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, held_,
                      modifiers);
    QApplication::sendEvent(target, &event);
}

void GridDriver::Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const auto [target, local] = Aim(at);
    held_ &= ~button;
    if (held_ == Qt::NoButton) {
        grab_ = nullptr;
    }
    QTest::mouseRelease(target, button, modifiers, local);
}

void GridDriver::Click(int col, int row) {
    Press(Centre(col, row));
    Release(Centre(col, row));
}

void GridDriver::Wheel(QPoint at, int delta) {
    const auto [target, local] = Aim(at);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), held_,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void GridDriver::Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&grid_, static_cast<Qt::Key>(key), modifiers);
}

void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << "," << point.y() << ")";
}

void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "(" << rect.left() << "," << rect.top() << ")-(" << rect.right() << "," << rect.bottom()
         << ")";
}

void ShowActive(QWidget& widget) {
    widget.show();
    widget.activateWindow();
    if (!QTest::qWaitForWindowActive(&widget)) {
        ADD_FAILURE() << "the window did not become active";
    }
}
