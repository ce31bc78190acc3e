#pragma once

#include <QWidget>

// The base of the program's window classes. Its font is the window font, "MS Sans Serif" at
// 13 pixels, or where that is absent a plain sans serif of that height and similar width. It gives
// the window the keyboard of a dialog: Enter presses the button that has the focus, or else the
// default button; a button's access key presses it with Alt anywhere, and alone wherever no text is
// typed. With Alt the press shows for a moment first, while a timer of the button's, a child named
// "AccessKeyPress", runs.
class Form : public QWidget {
    Q_OBJECT
    // Where the window's frame is placed on the screen.
    Q_PROPERTY(QPoint ScreenPosition READ pos WRITE setScreenPosition)

public:
    explicit Form(QWidget* parent = nullptr);

    void setScreenPosition(QPoint position) { move(position); }

signals:
    void OnCreate();
    // The window is asked to close; clearing CanClose keeps it open, and OnClose is not raised.
    void OnCloseQuery(bool& CanClose);
    // The window is closing; handlers have run when it goes.
    void OnClose();

protected:
    // Finishes the window once the derived constructor has built its controls: grows labels whose
    // text needs more room, attaches each up-down to its field, takes over the access keys of its
    // buttons, then raises OnCreate.
    void Create();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
