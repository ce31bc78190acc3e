/*
 * A selected cell with its own background is painted unselected and then framed in the highlight
 * colour; every other cell is painted as usual.
 */
#include "cell_delegate.h"

#include <QPainter>

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QVariant colour = index.data(Qt::BackgroundRole);
    if (!(option.state & QStyle::State_Selected) || !colour.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem plain = option;
    // Without the selected flag, the base paint uses the cell's background instead of the
    // selection fill.
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // Insetting by 1 keeps the 2-pixel pen, which is centred on the edge, inside the cell.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}
