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
    const int below = parentWidget()->height() - geometry().bottom() - 1;
    const int highest = std::max(0, pressHeight_ + below - minSize_);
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
    // The control keeps this height while the window has room for it and for the least height of
    // what lies below; a smaller window takes it from the control first. A height the window cannot
    // hold now makes the window taller, since the part below keeps the least height it needs.
    const int height = HeightFor(event->globalPosition().toPoint().y());
    control_->setMaximumHeight(height);
    parentWidget()->layout()->activate();
    if (control_->height() < height) {
        QWidget* form = window();
        form->resize(form->width(), form->height() + height - control_->height());
    }
    control_ = nullptr;
}
