#include "group_box.h"

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    setContentsMargins(0, 0, 0, 0);
}

bool GroupBox::event(QEvent* event) {
    const bool handled = QGroupBox::event(event);
    // The group box recomputes its margins for its title on style, font and title changes.
    if (contentsMargins() != QMargins()) {
        setContentsMargins(0, 0, 0, 0);
    }
    return handled;
}
