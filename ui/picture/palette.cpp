// The palette's table of colours and their marks past it.
#include "palette.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace {

// Found by tests/palette_search (palette_search 9 8 300000 55 20 15): black on each at 9:1 or
// more, chroma 15 to 55, all at least 20 from white in CIEDE2000 and as far apart as it could
// make them; the first eight apart also with each dichromacy, the first four the farthest apart
// of those, as the four most used.
constexpr std::array<QRgb, PaletteSize> Table = {
    0xff90a5ff, 0xffc6a842, 0xff9ffff0, 0xffffff90, 0xffb4b193, 0xffc9f0c0, 0xffff81ba,
    0xffd8ccff, 0xfff69c60, 0xff06baff, 0xffffc3c6, 0xff75bdb7, 0xffd293f0, 0xff54cf96,
    0xfffcd2a2, 0xffff8784, 0xffbda2b7, 0xff9fc366, 0xffc3a593, 0xff6ce4ff,
};

} // namespace

ColourPaint PaintOfColour(int colour) {
    if (colour < 1) {
        return {};
    }
    return {QColor::fromRgb(Table[(colour - 1) % PaletteSize]), (colour - 1) / PaletteSize};
}

QColor ColourNumberFill(int colour) {
    return PaintOfColour(colour).Fill;
}

QBrush MarkBrush(int mark, bool faint) {
    static constexpr std::array<Qt::BrushStyle, 4> Patterns = {
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern, Qt::CrossPattern};
    if (mark < 1) {
        return {};
    }
    return QBrush(QColor(0, 0, 0, faint ? 40 : 90), Patterns[(mark - 1) % Patterns.size()]);
}

QBrush ColourNumberBrush(int colour) {
    const ColourPaint paint = PaintOfColour(colour);
    if (!paint.Fill.isValid()) {
        return {};
    }
    if (paint.Mark == 0) {
        return paint.Fill;
    }
    // A tile of the fill with the pattern over it, which the pattern's period divides.
    QPixmap tile(16, 16);
    tile.fill(paint.Fill);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), MarkBrush(paint.Mark));
    painter.end();
    return QBrush(tile);
}
