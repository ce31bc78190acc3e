#include "grid_corner.h"

#include "grid_header.h"

#include <QPainter>

GridCorner::GridCorner(QWidget* parent) : QWidget(parent) {}

void GridCorner::SetText(const QString& text) {
    text_ = text;
    update();
}

void GridCorner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFixedCell(painter, *this, rect(), text_);
}
