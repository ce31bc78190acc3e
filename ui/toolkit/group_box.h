#pragma once

#include <QGroupBox>

// A group box whose children and layout are placed from its own top-left corner, whatever room
// the style gives its title: the window description's positions are measured that way.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};
