/*
 * Encodes a PictureToSave in memory as PNG or SVG and passes the bytes to SaveAsked. Both encoders
 * paint through the picture's Paint callback at one size: the screen size, raised to at least 640
 * by 360. An empty encoding or a failed write becomes a message for the user.
 */
#include "picture_export.h"

#include "core/files/map_file_messages.h"
#include "ui/toolkit/asked_save.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

// The number of PNG pixels for each painted unit, so the least size gives a 1280 by 720 image.
constexpr int PngScale = 2;

// The size on the screen, but never so small that the discs crowd.
QSize PictureSize(const PictureToSave& picture) {
    // Each side is raised on its own, so 500 by 400 becomes 640 by 400.
    return picture.Size.expandedTo(QSize(640, 360));
}

QByteArray Png(const PictureToSave& picture) {
    const QSize size = PictureSize(picture);
    QImage image(size * PngScale, QImage::Format_ARGB32_Premultiplied);
    // With this ratio the painter works in screen units while the image holds twice as many pixels
    // each way.
    image.setDevicePixelRatio(PngScale);
    QPainter painter(&image);
    picture.Paint(painter, size);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(const PictureToSave& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size = PictureSize(picture);
    generator.setSize(size);
    // A view box equal to the size keeps SVG units equal to painter units.
    generator.setViewBox(QRect(QPoint(), size));
    generator.setTitle(picture.Title);
    generator.setDescription(picture.Description);
    QPainter painter(&generator);
    picture.Paint(painter, size);
    painter.end();
    return bytes;
}

} // namespace

bool SavePicture(QWidget* parent, const PictureToSave& picture, const QString& path,
                 const QString& format, QString& failure) {
    // Any format other than "svg" is saved as PNG.
    const QByteArray bytes = format == "svg" ? Svg(picture) : Png(picture);
    const std::string name = QFile::encodeName(path).toStdString();
    // An empty encoding is reported with its own message, and nothing is written.
    const AskedSave save =
        bytes.isEmpty()
            ? AskedSave{false, "рисунок не удалось закодировать"}
            : SaveAsked(parent, name, std::string_view(bytes.constData(), bytes.size()));
    // failure is set only on an error and is otherwise left as it was.
    if (!save.Error.empty()) {
        failure =
            QString("Не удалось сохранить рисунок в файл «%1»: %2.")
                .arg(QString::fromStdString(ShownPath(name)), QString::fromStdString(save.Error));
    }
    return save.Saved;
}
