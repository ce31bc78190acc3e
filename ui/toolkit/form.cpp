#include "form.h"

#include "up_down.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFont WindowFont() {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

bool CanPress(const QAbstractButton* button) {
    return button->isEnabled() && button->isVisible();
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
}

void Form::Create() {
    for (UpDown* upDown : findChildren<UpDown*>()) {
        upDown->Attach();
    }
    emit OnCreate();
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
    emit OnClose();
    QWidget::closeEvent(event);
}
