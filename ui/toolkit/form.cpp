#include "form.h"

#include "label_growth.h"
#include "up_down.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>

namespace {

QFont WindowFont() {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

// How long a button pressed by its access key shows the press before it clicks.
constexpr int AccessKeyPressMilliseconds = 100;

bool CanPress(const QAbstractButton* button) {
    return button->isEnabled() && button->isVisible();
}

// Shows the press of a button's access key, then clicks it if it can still be pressed. One per
// button, named so that whoever waits for the press to end can find it.
QTimer& PressTimer(QAbstractButton& button) {
    if (auto* timer = button.findChild<QTimer*>("AccessKeyPress", Qt::FindDirectChildrenOnly)) {
        return *timer;
    }
    auto* timer = new QTimer(&button);
    timer->setObjectName("AccessKeyPress");
    timer->setSingleShot(true);
    timer->setInterval(AccessKeyPressMilliseconds);
    QObject::connect(timer, &QTimer::timeout, &button, [&button] {
        button.setDown(false);
        if (CanPress(&button)) {
            button.click();
        }
    });
    return *timer;
}

// The access key of a button's text: the letter after a single '&'.
QChar AccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return text[i + 1].toUpper();
            }
            ++i;
        }
    }
    return {};
}

} // namespace

Form::Form(QWidget* parent) : QWidget(parent) {
    setFont(WindowFont());
    // The window's texts are Russian and its controls are placed from the left: a right-to-left
    // application (-reverse) mirrors only the parts in layouts, so the window keeps left to right.
    setLayoutDirection(Qt::LeftToRight);
}

void Form::Create() {
    GrowLabelsToText(*this);
    for (UpDown* upDown : findChildren<UpDown*>()) {
        upDown->Attach();
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        button->installEventFilter(this);
    }
    emit OnCreate();
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // Qt shows the press of a button's access key for a moment and then clicks it even if it
    // has been disabled meanwhile: Alt+O and at once a count change would start a run on a model
    // sized for another count, Alt+O and Enter two runs at once. So the press is shown the same
    // way here, but clicks only if the button can still be pressed when it ends.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (event->type() == QEvent::Shortcut && button != nullptr &&
        !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        if (CanPress(button) && !button->isDown()) {
            button->setDown(true);
            PressTimer(*button).start();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused == nullptr) {
            for (QPushButton* button : findChildren<QPushButton*>()) {
                if (button->isDefault()) {
                    focused = button;
                }
            }
        }
        if (focused != nullptr && CanPress(focused)) {
            focused->click();
        }
        return;
    }
    // Alt with the key reaches the button as its shortcut; the bare key arrives here.
    const QString text = event->text().toUpper();
    if (modifiers == Qt::NoModifier && text.size() == 1 &&
        qobject_cast<QLineEdit*>(focusWidget()) == nullptr) {
        for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
            if (AccessKey(button->text()) == text[0] && CanPress(button)) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    emit OnCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    emit OnClose();
    QWidget::closeEvent(event);
}
