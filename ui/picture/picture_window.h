#pragma once

#include <QWidget>

class MapPicture;

// The map's picture in a window of its own, resizable and maximisable, for the room the result
// box does not give: a view of the picture over the result grid, following it as runs report.
class PictureWindow : public QWidget {
    Q_OBJECT

public:
    PictureWindow(MapPicture& shown, QWidget* parent);

    MapPicture* Picture() const { return picture_; }
    // Shown, or brought forward, at least twice as large as the picture it views, which is that
    // large, within the screen.
    void Open(QSize viewed);

private:
    MapPicture* picture_;
};
