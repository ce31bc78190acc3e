/*
 * A line edit that raises OnChange on each SetText, even when the text is unchanged.
 */
#include "edit.h"

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &Edit::OnChange);
}

void Edit::SetText(const QString& text) {
    // Equal text raises no textChanged, so OnChange is emitted here.
    if (text == this->text()) {
        emit OnChange();
    } else {
        setText(text);
    }
}
