#include "grid_header.h"

#include <QPainter>
#include <QStyleOptionHeader>

void PaintFixedCell(QPainter& painter, const QWidget& widget, const QRect& rect,
                    const QString& text) {
    QStyleOptionHeader option;
    option.initFrom(&widget);
    option.rect = rect;
    option.state |= QStyle::State_Raised;
    widget.style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, &widget);

    // The same left margin as the item delegate gives data cells, so columns line up. Clipped
    // rather than elided: a narrow column still shows the start of a number.
    const int margin =
        widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &widget) + 1;
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(widget.palette().color(QPalette::ButtonText));
    painter.drawText(rect.adjusted(margin, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
}

void GridHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    // Beyond the last section the grid shows its plain background, as beyond the last data cell.
    const int end = length() - offset();
    QRect beyond = viewport()->rect();
    if (orientation() == Qt::Horizontal) {
        beyond.setLeft(end);
    } else {
        beyond.setTop(end);
    }
    if (!beyond.isEmpty()) {
        QPainter(viewport()).fillRect(beyond, palette().base());
    }
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    PaintFixedCell(*painter, *this, rect,
                   model()->headerData(logicalIndex, orientation()).toString());
}
