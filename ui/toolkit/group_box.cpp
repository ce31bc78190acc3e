#include "group_box.h"

#include <QChildEvent>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The least gap between two rows of controls, and below the last.
constexpr int LeastGap = 4;

} // namespace

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    setContentsMargins(0, 0, 0, 0);
}

int GroupBox::PlacedTop(const QWidget* control) const {
    const auto move = moved_.constFind(control);
    return move != moved_.constEnd() && move->To == control->y() ? move->From : control->y();
}

QList<GroupBox::Row> GroupBox::Rows() const {
    QList<QWidget*> controls;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisibleTo(this)) {
            controls.append(child);
        }
    }
    std::sort(controls.begin(), controls.end(),
              [this](const QWidget* a, const QWidget* b) { return PlacedTop(a) < PlacedTop(b); });
    QList<Row> rows;
    for (QWidget* control : controls) {
        const int top = PlacedTop(control);
        const int bottom = top + control->height();
        if (rows.isEmpty() || top >= rows.back().Bottom) {
            rows.append({top, bottom, {}});
        }
        rows.back().Bottom = std::max(rows.back().Bottom, bottom);
        rows.back().Controls.append(control);
    }
    return rows;
}

int GroupBox::Margin() const {
    int margin = INT_MAX;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisibleTo(this)) {
            margin = std::min(margin, child->x());
        }
    }
    return std::max(margin, 0);
}

QSize GroupBox::minimumSizeHint() const {
    const QList<Row> rows = Rows();
    if (layout() != nullptr || rows.isEmpty()) {
        return QGroupBox::minimumSizeHint();
    }
    int right = 0;
    for (const Row& row : rows) {
        for (const QWidget* control : row.Controls) {
            right = std::max(right, control->geometry().right() + 1);
        }
    }
    int bottom = rows.front().Bottom;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        bottom +=
            std::min(rows[i].Top - rows[i - 1].Bottom, LeastGap) + rows[i].Bottom - rows[i].Top;
    }
    const int margin = Margin();
    return QGroupBox::minimumSizeHint().expandedTo(
        {right + margin, bottom + std::min(margin, LeastGap)});
}

void GroupBox::CloseUp() {
    const QList<Row> rows = Rows();
    if (layout() != nullptr || rows.isEmpty()) {
        return;
    }
    // Every gap closes by the same share of what it can give, as far as the height needs.
    const int margin = Margin();
    const int placed = rows.back().Bottom + margin;
    const int least = minimumSizeHint().height();
    const double share =
        placed > least ? std::clamp(double(placed - height()) / (placed - least), 0.0, 1.0) : 0.0;
    closing_ = true;
    double given = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            const int gap = rows[i].Top - rows[i - 1].Bottom;
            given += share * (gap - std::min(gap, LeastGap));
        }
        const int shift = -static_cast<int>(std::lround(given));
        for (QWidget* control : rows[i].Controls) {
            const int from = PlacedTop(control);
            if (shift == 0) {
                moved_.remove(control);
            } else {
                moved_.insert(control, {from, from + shift});
            }
            control->move(control->x(), from + shift);
        }
    }
    closing_ = false;
}

void GroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    CloseUp();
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
        // Where a control goes, the least size follows, and the rows close up anew.
        if (watched->parent() == this && layout() == nullptr && !closing_) {
            updateGeometry();
            CloseUp();
        }
        break;
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}
