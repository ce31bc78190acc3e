/*
 * Drives an integer position with two auto-repeating arrow buttons and with the Up and Down keys
 * of a sibling edit field, clamping it to the set limits. Attach looks up the field by the
 * associate name and installs this widget as its event filter. Each step that actually changes the
 * position writes it into the field through WritePosition.
 */
#include "up_down.h"

#include "edit.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    // Neither this widget nor its buttons take focus, so clicking an arrow leaves the focus where
    // it was. Holding an arrow down repeats the step.
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    up_->setObjectName("Up");
    down_->setArrowType(Qt::DownArrow);
    down_->setObjectName("Down");
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

void UpDown::Attach() {
    // The filter is taken off any field attached earlier, so a repeated Attach does not leave the
    // old field still stepping. If no direct child of the parent has the name, edit_ becomes null
    // and steps change the position only.
    if (edit_ != nullptr) {
        edit_->removeEventFilter(this);
    }
    edit_ = parentWidget() != nullptr
                ? parentWidget()->findChild<Edit*>(associate_, Qt::FindDirectChildrenOnly)
                : nullptr;
    if (edit_ != nullptr) {
        edit_->installEventFilter(this);
        WritePosition();
    }
}

void UpDown::Step(int steps) {
    // At the limits the clamp leaves the position unchanged; for example, at max 100 a step of 1
    // gives 100, and the field is not rewritten.
    const int position = std::clamp(position_ + steps, min_, max_);
    if (position != position_) {
        position_ = position;
        WritePosition();
    }
}

void UpDown::WritePosition() {
    if (edit_ != nullptr) {
        edit_->SetText(QString::number(position_));
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the attached field, while this widget is enabled, with no modifier or
    // the keypad one alone, are considered. Up and Down are consumed; all other events pass on to
    // the field.
    if (watched == edit_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                Step(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    // For an odd height such as 21, the up arrow gets 10 pixels and the down arrow the other 11,
    // starting at 10.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
    QWidget::resizeEvent(event);
}
