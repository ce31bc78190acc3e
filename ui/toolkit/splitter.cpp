#include "splitter.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>
#include <utility>

namespace {

// The layout within layout that holds widget, and the widget's index in it.
std::pair<QLayout*, int> PlaceIn(QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            return {layout, i};
        }
        if (item->layout() != nullptr) {
            if (const auto found = PlaceIn(item->layout(), widget); found.first != nullptr) {
                return found;
            }
        }
    }
    return {nullptr, 0};
}

// The item a step away from widget in the layout that holds it.
QLayoutItem* Neighbour(QLayout* layout, const QWidget* widget, int step) {
    const auto [holder, index] = PlaceIn(layout, widget);
    const int at = index + step;
    return holder != nullptr && at >= 0 && at < holder->count() ? holder->itemAt(at) : nullptr;
}

} // namespace

Splitter::Splitter(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
}

QWidget* Splitter::Control() const {
    QWidget* parent = parentWidget();
    QLayoutItem* before = parent != nullptr && parent->layout() != nullptr
                              ? Neighbour(parent->layout(), this, -1)
                              : nullptr;
    return before != nullptr ? before->widget() : nullptr;
}

int Splitter::HeightFor(int globalY) const {
    // What lies below keeps MinSize, and never less than it needs to show its controls whole.
    const QLayoutItem* after = Neighbour(parentWidget()->layout(), this, 1);
    const int keep = std::max(minSize_, after != nullptr ? after->minimumSize().height() : 0);
    const int below = parentWidget()->height() - geometry().bottom() - 1;
    const int highest = std::max(0, pressHeight_ + below - keep);
    const int height = std::clamp(pressHeight_ + globalY - pressY_, 0, highest);
    return height <= minSize_ ? 0 : height;
}

void Splitter::mousePressEvent(QMouseEvent* event) {
    control_ = event->button() == Qt::LeftButton ? Control() : nullptr;
    if (control_ == nullptr) {
        return;
    }
    pressY_ = event->globalPosition().toPoint().y();
    pressHeight_ = control_->height();
    if (line_ == nullptr) {
        line_ = new QRubberBand(QRubberBand::Line, parentWidget());
    }
    line_->setGeometry(geometry());
    line_->show();
}

void Splitter::mouseMoveEvent(QMouseEvent* event) {
    if (control_ == nullptr) {
        return;
    }
    const int shift = HeightFor(event->globalPosition().toPoint().y()) - pressHeight_;
    line_->setGeometry(geometry().translated(0, shift));
}

void Splitter::mouseReleaseEvent(QMouseEvent* event) {
    if (control_ == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    line_->hide();
    // The control keeps this height while the window has room for it; a window made smaller
    // takes the room from the control first.
    control_->setMaximumHeight(HeightFor(event->globalPosition().toPoint().y()));
    control_ = nullptr;
}
