#pragma once

#include <QBrush>
#include <QColor>

// The colour of each colour number, the same in the result row's cells and in the picture. The
// first PaletteSize stay apart as seen (the first eight also to the common colour-blind eyes) and
// light enough for a black number on them; past them the colours come round again, each with the
// number of times round as a mark, which a pattern over the fill tells apart.
inline constexpr int PaletteSize = 20;

struct ColourPaint {
    // Invalid for a cell holding no colour number.
    QColor Fill;
    // 0 for colours 1 to 20, 1 for 21 to 40, and so on.
    int Mark = 0;
};

ColourPaint PaintOfColour(int colour);

// The fill alone.
QColor ColourNumberFill(int colour);

// The pattern drawn over a fill for a mark, each mark its own; none for mark 0. Fainter over
// faded fills.
QBrush MarkBrush(int mark, bool faint = false);

// The fill with its mark's pattern over it, as one brush for a cell's background; none for a
// cell holding no colour number.
QBrush ColourNumberBrush(int colour);
