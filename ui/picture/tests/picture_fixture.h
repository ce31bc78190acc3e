#pragma once

#include "map_picture.h"
#include "window_fixture.h"

#include <QImage>

class QMenu;

// The window with ways to draw a map as a user does and to read the picture's pixels back.
class PictureFixture : public WindowFixture {
protected:
    // Unread: too little of the way lies clear of other discs and lines to tell.
    enum class Drawn { None, Solid, Dashed, Unread };

    MapPicture* Picture() const { return window->MapPicture1; }

    // Presses Ok and waits for "Готово!", skipping a long run to its final result.
    void RunToTheEnd();

    // The picture as painted on the screen, and where its discs are now.
    QImage Shot() const;
    // The fill of the region's disc in the shot, read beside its number.
    QColor DiscFill(const QImage& shot, const MapScene::Placement& placement, int region) const;
    // What joins two regions in the shot: read along the straight way between their discs, away
    // from other discs and from the lines the model says are there.
    Drawn Joins(const QImage& shot, const MapScene::Placement& placement, int a, int b) const;
    // What the model says joins them: a mark above the diagonal is a border, a mark only below
    // it a faint line.
    static Drawn Expected(int a, int b);
    // Whether a dark ring goes round the region's disc in the shot: dark all the way round, just
    // outside the disc's edge.
    bool Ringed(const QImage& shot, const MapScene::Placement& placement, int region) const;

    // A right click on the picture as the platform delivers it, and the context menu it raises.
    QMenu* OpenContextMenu();
    // A click on the menu's item, and the menu gone.
    void Choose(QMenu* menu, int item);
};
