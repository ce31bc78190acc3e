#pragma once

#include <QGroupBox>

// A group box whose children and layout are placed from its own top-left corner, whatever room
// the style gives its title: the window description's positions are measured that way. Without a
// layout, its least size covers the controls placed in it, with the margin they keep from its left
// edge below and right of them, so a window made small never cuts one of them.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
