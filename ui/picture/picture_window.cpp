// The map's picture in a window of its own.
#include "picture_window.h"

#include "map_picture.h"

#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize LeastSize(640, 480);
// Of the screen's room, at most this share at first.
constexpr double ScreenShare = 0.8;

} // namespace

PictureWindow::PictureWindow(MapPicture& shown, QWidget* parent)
    : QWidget(parent, Qt::Window), picture_(new MapPicture(shown, this)) {
    setObjectName("PictureWindow");
    picture_->setObjectName("WindowPicture");
    setWindowTitle("Рисунок карты");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
}

void PictureWindow::Open(QSize viewed) {
    if (!isVisible()) {
        QSize size = (viewed * 2).expandedTo(LeastSize);
        if (const QScreen* at = screen()) {
            size = size.boundedTo(at->availableSize() * ScreenShare);
        }
        resize(size);
        show();
        layout()->activate();
    }
    raise();
    activateWindow();
}
