#pragma once

#include <QHeaderView>

class QPainter;

// Paints one fixed (header) cell of a grid: the header background and its text, placed like
// the text of a data cell.
void PaintFixedCell(QPainter& painter, const QWidget& widget, const QRect& rect,
                    const QString& text);

// The fixed row or column of a string grid: sections of fixed size that the user can neither
// click, move nor resize.
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
