#include "splitter.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>

namespace {

QWidget* WidgetBefore(QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            return i > 0 ? layout->itemAt(i - 1)->widget() : nullptr;
        }
        if (item->layout() != nullptr) {
            if (QWidget* found = WidgetBefore(item->layout(), widget)) {
                return found;
            }
        }
    }
    return nullptr;
}

QLayoutItem* ItemAfter(QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            return i + 1 < layout->count() ? layout->itemAt(i + 1) : nullptr;
        }
        if (item->layout() != nullptr) {
            if (QLayoutItem* found = ItemAfter(item->layout(), widget)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

Splitter::Splitter(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
}

QWidget* Splitter::Control() const {
    QWidget* parent = parentWidget();
    return parent != nullptr && parent->layout() != nullptr ? WidgetBefore(parent->layout(), this)
                                                            : nullptr;
}

int Splitter::HeightFor(int globalY) const {
    // What lies below keeps MinSize, and never less than it needs to show its controls whole.
    const QLayoutItem* after = ItemAfter(parentWidget()->layout(), this);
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
