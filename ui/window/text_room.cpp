#include "text_room.h"

#include <QLabel>
#include <algorithm>

namespace {

// On one line, or wrapped at the width when it is positive.
QSize TextSize(const QLabel* label, const QString& text, int width = 0) {
    const int flags = Qt::AlignLeft | Qt::AlignTop | (width > 0 ? Qt::TextWordWrap : 0);
    return label->fontMetrics().boundingRect(QRect(0, 0, width, 0), flags, text).size();
}

} // namespace

int WidestLine(const QLabel* label, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, TextSize(label, text).width());
    }
    return widest;
}

int HighestWrapped(const QLabel* label, const QStringList& texts, int width) {
    int highest = 0;
    for (const QString& text : texts) {
        highest = std::max(highest, TextSize(label, text, width).height());
    }
    return highest;
}

int WidestWord(const QLabel* label, const QStringList& texts) {
    QStringList words;
    for (const QString& text : texts) {
        words.append(text.split(' ', Qt::SkipEmptyParts));
    }
    return WidestLine(label, words);
}
