#pragma once

#include <QStringList>

class QLabel;

// The room a label needs for the texts it may show, in its font, laid out as a label lays them.

// The widest of them on one line.
int WidestLine(const QLabel* label, const QStringList& texts);
// The highest of them wrapped at the width.
int HighestWrapped(const QLabel* label, const QStringList& texts, int width);
// Their widest word: wrapped at a width below it, a text is cut.
int WidestWord(const QLabel* label, const QStringList& texts);
