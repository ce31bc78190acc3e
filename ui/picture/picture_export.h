#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

// A picture to save: its size on the screen, what a reader of the file is told it shows, and how
// to paint it whole into a painter of a given size.
struct PictureToSave {
    QSize Size;
    QString Title;
    QString Description;
    std::function<void(QPainter& painter, QSize size)> Paint;
};

// Saves the picture at its size on the screen or more: as PNG at twice the screen's resolution,
// or as SVG; as a map is saved, asking before a read-only file is replaced. Whether it was saved;
// the message for the user in failure when it failed. format: "png" or "svg".
bool SavePicture(QWidget* parent, const PictureToSave& picture, const QString& path,
                 const QString& format, QString& failure);
