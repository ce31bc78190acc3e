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

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    PaintFixedCell(*painter, *this, rect,
                   model()->headerData(logicalIndex, orientation()).toString());
}
