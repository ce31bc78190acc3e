#pragma once

#include "ui/toolkit/string_grid.h"

#include <QStringList>
#include <ostream>
#include <utility>

// Drives a StringGrid with real mouse, wheel and key events aimed at points in the grid's own
// coordinates, and logs what the grid raises: "SelectCell(5,3)", "MouseDown", "MouseMove",
// "Click", "MouseUp".
class GridDriver {
public:
    explicit GridDriver(StringGrid& grid);

    QStringList log;
    // The answer given to OnSelectCell.
    bool canSelect = true;

    QPoint Centre(int col, int row) const { return grid_.CellRect(col, row).center(); }
    // The widget a point lies on and the point in its coordinates. While a button is held, the
    // widget that took the press, as Qt's implicit mouse grab has it.
    std::pair<QWidget*, QPoint> Aim(QPoint at) const;

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The second press of a double click, as widgets receive it.
    void DoubleClickPress(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void Move(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(int col, int row);
    void Wheel(QPoint at, int delta);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    StringGrid& grid_;
    QWidget* grab_ = nullptr;
    Qt::MouseButtons held_;
};

// Readable failure messages for the Qt value types the tests compare.
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);

// The cell range from (left, top) to (right, bottom), both inclusive.
inline QRect Range(int left, int top, int right, int bottom) {
    return {QPoint(left, top), QPoint(right, bottom)};
}

// Shows a widget as the active window, so that it can take the focus.
void ShowActive(QWidget& widget);
