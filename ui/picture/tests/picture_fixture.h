#pragma once

#include "ui/picture/map_picture.h"
#include "ui/testing/window_fixture.h"

#include <QImage>

class QMenu;

// The window with ways to draw a map as a user does and to read the picture's pixels back.
class PictureFixture : public WindowFixture {
protected:
    // Unread: too little of the way lies clear of other discs and lines to tell.
    enum class Drawn { None, Solid, Dashed, Unread };

    // The window as the others do, then until the picture shows the countries of the built-in
    // map.
    void SetUp() override;

    MapPicture* Picture() const { return window->MapPicture1; }

    // Presses Ok and waits for "Готово!", skipping a long run to its final result.
    void RunToTheEnd();
    // Until the countries of the map shown are worked out, if it has any.
    void WaitForCountries(const MapPicture* picture = nullptr);
    // As the window's fixture does, and then until the countries are worked out.
    void DrawMap(int n, const std::vector<std::pair<int, int>>& marks);
    // "Обновить таблицы", and until the countries are worked out.
    void Refresh();
    // A right click on the picture as the platform delivers it, which raises the context menu,
    // and a click on its item of that text. False if there is none or it is disabled.
    bool ChooseFromMenu(const QString& item, MapPicture* picture = nullptr);

    // The picture as painted on the screen, and where its discs are now.
    QImage Shot() const;
    // The fill of the region's disc in the shot, read beside its number.
    QColor DiscFill(const QImage& shot, const MapScene::Placement& placement, int region) const;
    // The fill of the region in the shot, as a disc or as a country: where drawn as a country,
    // the colour of most of its pixels well inside its outline; invalid for a country with no
    // such pixels.
    QColor RegionFill(const QImage& shot, const MapScene::Placement& placement, int region) const;
    // What joins two regions in the shot: read along the straight way between their discs, away
    // from other discs and from the lines the model says are there.
    Drawn Joins(const QImage& shot, const MapScene::Placement& placement, int a, int b) const;
    // What the model says joins them: a mark above the diagonal is a border, a mark only below
    // it a faint line.
    static Drawn Expected(int a, int b);
    // Whether a dark ring goes round the region in the shot: all the way round, just outside its
    // disc's edge, or just inside its country's.
    bool Ringed(const QImage& shot, const MapScene::Placement& placement, int region) const;

    // A right click on the picture (the window's, unless another is given) as the platform
    // delivers it, and the context menu it raises, or null when none shows.
    QMenu* OpenContextMenu(MapPicture* picture = nullptr);
    // A click on the menu's item, and the menu gone.
    void Choose(QMenu* menu, int item);
};
