#include "group_box.h"

#include <QChildEvent>
#include <algorithm>
#include <climits>

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    setContentsMargins(0, 0, 0, 0);
}

QSize GroupBox::minimumSizeHint() const {
    if (layout() != nullptr) {
        return QGroupBox::minimumSizeHint();
    }
    QRect controls;
    int margin = INT_MAX;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisibleTo(this)) {
            controls |= child->geometry();
            margin = std::min(margin, child->x());
        }
    }
    if (controls.isNull()) {
        return QGroupBox::minimumSizeHint();
    }
    margin = std::max(margin, 0);
    return QGroupBox::minimumSizeHint().expandedTo(
        {controls.right() + 1 + margin, controls.bottom() + 1 + margin});
}

bool GroupBox::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    }
    const bool handled = QGroupBox::event(event);
    // The group box recomputes its margins for its title on style, font and title changes.
    if (contentsMargins() != QMargins()) {
        setContentsMargins(0, 0, 0, 0);
    }
    return handled;
}

bool GroupBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Where a control goes, the least size follows.
        if (watched->parent() == this && layout() == nullptr) {
            updateGeometry();
        }
        break;
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}
