#pragma once

#include <QGroupBox>
#include <QHash>
#include <QList>

// A group box whose children and layout are placed from its own top-left corner, whatever room
// the style gives its title: the window description's positions are measured that way. Without a
// layout, its least size covers the controls placed in it, with the margin they keep from its left
// edge right of them; given less height than they are placed for, it closes the gaps between
// their rows, and below them, down to a few pixels each, so a window made small never cuts one of
// them. Given the height again, they go back where they were placed.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // To the layouts around it, its height never depends on its width, even where its contents'
    // does: its least height is what they need at their narrowest, and it lays them out for
    // whatever height it gets. Qt's box layouts would take a height for a width as the least
    // height, and ask the window for the room the contents would like rather than what they need.
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Controls whose placed extents overlap from top to bottom, with the extent of them all.
    struct Row {
        int Top;
        int Bottom;
        QList<QWidget*> Controls;
    };
    // Top to bottom, as the controls were placed.
    QList<Row> Rows() const;
    // Where the control was placed: a control this box has moved, and nobody since, was placed
    // where it was before.
    int PlacedTop(const QWidget* control) const;
    int Margin() const;
    void CloseUp();

    struct Move {
        int From;
        int To;
    };
    QHash<const QWidget*, Move> moved_;
    bool closing_ = false;
};
