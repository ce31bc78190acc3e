#pragma once

#include <QWidget>

class QRubberBand;

// A bar under a control in a column of its parent's layout that the user drags to change the
// control's height. While dragging, the new boundary shows as a line; the height changes on
// release. A drag that would leave the control MinSize or less high collapses it, and the part
// below keeps at least MinSize and the least height its own controls need. The height is the
// control's greatest: a window made too small for it and for what lies below takes the room from
// the control.
class Splitter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int MinSize READ MinSize WRITE setMinSize)

public:
    explicit Splitter(QWidget* parent = nullptr);

    int MinSize() const { return minSize_; }
    void setMinSize(int size) { minSize_ = size; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The control just before the bar in the layout that holds it.
    QWidget* Control() const;
    int HeightFor(int globalY) const;

    int minSize_ = 30;
    QWidget* control_ = nullptr;
    QRubberBand* line_ = nullptr;
    int pressY_ = 0;
    int pressHeight_ = 0;
};
