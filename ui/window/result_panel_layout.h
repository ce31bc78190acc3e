#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QStringList>

class QLabel;
class RunProgress;

// The result panel's layout: the colour count and the status where the window describes them,
// each with room for its widest text, and the progress area, while shown, beside them where it
// fits there in two rows, or else under them, the panel as high as that needs; without it, the
// fewest colours' label in its place, beside the count where its widest text fits on one line,
// or else wrapped under the labels. The panel keeps
// the width its texts and the progress area's least width need, and asks for the height it needs
// at the width it has: where a new width changes that, the layouts around take it once asked
// again (the window does so as it is resized).
class ResultPanelLayout : public QLayout {
public:
    // The widgets as the window description placed them in the panel (the fewest colours' label
    // anywhere in it), and the texts the labels may show.
    ResultPanelLayout(QWidget* panel, QLabel* count, const QStringList& countTexts, QLabel* status,
                      const QStringList& statusTexts, RunProgress* progress, QLabel* fewest,
                      const QStringList& fewestTexts);
    ~ResultPanelLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    // In the panel's coordinates, for the panel's width; Height is the panel's.
    struct Places {
        QRect Count;
        QRect Status;
        QRect Progress;
        QRect Fewest;
        int Height;
    };
    Places PlacesFor(int width) const;
    // Where the labels end with their widest texts.
    int LabelsRight() const;
    int LeastWidth() const;
    // The panel's height with its last part ending at the bottom, the margin as designed below.
    int HeightUnder(int bottom) const;
    // The panel's frame, outside the room given to the layout.
    QSize Frame() const;

    QList<QLayoutItem*> items_;
    QLabel* count_;
    QLabel* status_;
    RunProgress* progress_;
    QLabel* fewest_;
    QStringList countTexts_;
    QStringList statusTexts_;
    QStringList fewestTexts_;
    QRect designedCount_;
    QRect designedStatus_;
    QRect designedProgress_;
    int designedHeight_;
    // The panel's height as last laid out.
    int height_ = 0;
};
