#pragma once

#include <QColor>

// The colour of each colour number, the same in the result row's cells and in the picture. The
// first PaletteSize stay apart as seen (the first eight also to the common colour-blind eyes) and
// light enough for a black number on them; past them the colours come round again, each with the
// number of times round as a mark, for the painter to tell apart by a pattern or a ring.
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
