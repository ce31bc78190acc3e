#pragma once

#include <QDialog>

class QTextBrowser;

// The help in a window of its own beside the program's, never modal: the text of help_text.h
// with the program's version and licence. Tab goes from link to link of its parts and Enter
// follows one; Esc closes the window, which then goes.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent);

    QTextBrowser* Text() const { return text_; }

private:
    QTextBrowser* text_;
};
