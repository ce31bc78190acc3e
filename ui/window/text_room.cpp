#include "text_room.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <algorithm>

namespace {

// The font, and the screen's resolution it is measured at.
struct Measured {
    QFont Font;
    int Dpi;
    QString Text;
    int Width;
    bool operator==(const Measured&) const = default;
};

size_t qHash(const Measured& measured, size_t seed = 0) {
    return qHashMulti(seed, measured.Font, measured.Dpi, measured.Text, measured.Width);
}

// Measures this many texts at the most before it forgets them all: the counts of a long run are
// new texts again and again.
constexpr qsizetype MeasuredTexts = 512;

// On one line, or wrapped at the width when it is positive. The layouts ask for the same few
// texts over and over as a run shows its figures, each time a label changes: a text is measured
// once for each font.
QSize TextSize(const QLabel* label, const QString& text, int width = 0) {
    // Labels are only ever measured on the window's thread. Never destroyed, so that no font it
    // holds is freed after the application is gone.
    static auto& measured = *new QHash<Measured, QSize>;
    Measured key{label->font(), label->logicalDpiY(), text, width};
    if (const auto known = measured.constFind(key); known != measured.cend()) {
        return *known;
    }
    if (measured.size() >= MeasuredTexts) {
        measured.clear();
    }
    const int flags = Qt::AlignLeft | Qt::AlignTop | (width > 0 ? Qt::TextWordWrap : 0);
    const QSize size = label->fontMetrics().boundingRect(QRect(0, 0, width, 0), flags, text).size();
    measured.insert(std::move(key), size);
    return size;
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
