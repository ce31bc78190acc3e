#pragma once

#include <QStyledItemDelegate>

// Paints a grid's data cells. A selected cell that has a colour of its own keeps it, framed in
// the selection colour, so that selecting never hides what the colour says.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
