// Room for the map's picture: its window of its own, numbers that show at some zoom on every
// map, and a picture that grows with the room it gets.
#include "picture_fixture.h"

#include "core/model/map_model.h"
#include "core/testing/random_triangulation.h"
#include "ui/picture/palette.h"

#include <QTest>
#include <QWheelEvent>
#include <random>

namespace {

class WindowPictureRoom : public PictureFixture {
protected:
    static void Wheel(MapPicture* picture, QPointF at, int delta) {
        QWheelEvent event(at, picture->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture, &event);
    }

    // The point of the map in the middle of the picture, in the map's own units.
    static QPointF MiddleOfMap(const MapPicture* picture) {
        const MapScene::Placement p = picture->Placement();
        return p.MapMiddle + QPointF((picture->width() / 2.0 - p.Middle.x()) / p.ScaleX,
                                     (picture->height() / 2.0 - p.Middle.y()) / p.ScaleY);
    }

    // Whether the region's number shows in the picture: drawn, and dark pixels where it is.
    static bool NumberShows(MapPicture* picture, int region) {
        const MapScene::Placement placement = picture->Placement();
        const double size = placement.Countries ? placement.NumberSizes[region]
                            : placement.Numbers ? placement.Radius
                                                : 0;
        if (size < 7) {
            return false;
        }
        const QImage shot = picture->grab().toImage();
        const QPointF at = placement.Centres[region];
        int dark = 0;
        for (double y = at.y() - size / 2; y <= at.y() + size / 2; y += 0.5) {
            for (double x = at.x() - size / 2; x <= at.x() + size / 2; x += 0.5) {
                const QPoint pixel = (QPointF(x, y) * shot.devicePixelRatio()).toPoint();
                dark += shot.valid(pixel) && QColor(shot.pixel(pixel)).lightness() < 80;
            }
        }
        return dark > 3;
    }
};

TEST_F(WindowPictureRoom, CtrlEnterOpensThePictureInAWindowOfItsOwnThatFollowsRuns) {
    const QPointF at = Picture()->Placement().Centres[20];
    Wheel(Picture(), at, 2 * 120);
    ASSERT_GT(Picture()->Zoom(), 1);
    EXPECT_EQ(Picture()->WindowPicture(), nullptr);
    const QRect box = Picture()->geometry();
    QTest::keyClick(window->StringGrid1, Qt::Key_Return, Qt::ControlModifier);
    MapPicture* own = Picture()->WindowPicture();
    ASSERT_NE(own, nullptr);
    QWidget* ownWindow = own->window();
    EXPECT_NE(ownWindow, window.get());
    EXPECT_TRUE(ownWindow->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The same zoom, about the same point of the map.
    EXPECT_DOUBLE_EQ(own->Zoom(), Picture()->Zoom());
    const QPointF here = MiddleOfMap(Picture());
    const QPointF there = MiddleOfMap(own);
    EXPECT_NEAR(here.x(), there.x(), 0.05);
    EXPECT_NEAR(here.y(), there.y(), 0.05);
    // Nothing of the designed window moved.
    EXPECT_EQ(Picture()->geometry(), box);

    // Shown before the run, uncoloured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ownWindow));
    EXPECT_EQ(RegionFill(own->grab().toImage(), own->Placement(), 20).rgb(),
              own->palette().color(QPalette::Base).rgb());
    // Ok with plain Enter, as always; its colours show in both pictures.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Button1->setFocus();
    QTest::keyClick(window->Button1, Qt::Key_Return);
    ASSERT_EQ(window->Label2->text(), "Готово!");
    for (MapPicture* picture : {Picture(), own}) {
        const QImage shot = picture->grab().toImage();
        const MapScene::Placement placement = picture->Placement();
        for (int v = 1; v <= 33; ++v) {
            const QColor drawn = RegionFill(shot, placement, v);
            if (drawn.isValid()) {
                EXPECT_EQ(drawn.rgb(),
                          ColourNumberFill(window->StringGrid2->Cells(v, 1).toInt()).rgb())
                    << (picture == own ? "own window" : "result box") << ", region " << v;
            }
        }
    }

    // Maximised, the picture takes the room and the map grows with it.
    const double scale = own->Placement().ScaleX / own->Zoom();
    ownWindow->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ownWindow->isMaximized(); }));
    QApplication::processEvents();
    EXPECT_EQ(own->size(), ownWindow->size());
    EXPECT_GT(own->Placement().ScaleX, scale);
    // Ctrl+Enter again brings the same window forward.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->StringGrid1, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Picture()->WindowPicture(), own);
}

TEST_F(WindowPictureRoom, TheContextMenuOpensItToo) {
    ASSERT_TRUE(ChooseFromMenu("Открыть рисунок в отдельном окне"));
    ASSERT_NE(Picture()->WindowPicture(), nullptr);
    // A new map shows in it at once.
    DrawMap(4, {{2, 1}, {3, 2}, {4, 3}});
    EXPECT_EQ(Picture()->WindowPicture()->Scene().Regions(), 4);
}

// Dense or crowded, every map has its numbers show at some zoom, wherever the region is.
TEST_F(WindowPictureRoom, NumbersShowAtSomeZoomOnEveryMap) {
    // The queens of an 8 by 12 board, each bordering those it attacks.
    std::vector<std::pair<int, int>> queens;
    for (int u = 0; u < 96; ++u) {
        for (int v = u + 1; v < 96; ++v) {
            const int dr = std::abs(u / 12 - v / 12);
            const int dc = std::abs(u % 12 - v % 12);
            if (dr == 0 || dc == 0 || dr == dc) {
                queens.push_back({v + 1, u + 1});
            }
        }
    }
    std::mt19937 random(5);
    std::vector<std::pair<int, int>> triangulation;
    for (const auto& [a, b] : RandomTriangulation(random, 100)) {
        triangulation.push_back({std::max(a, b) + 1, std::min(a, b) + 1});
    }
    for (const auto& [name, n, marks] :
         {std::tuple{"queen8_12", 96, queens}, std::tuple{"triangulation", 100, triangulation}}) {
        DrawMap(n, marks);
        for (const int v : {1, n / 2, n}) {
            Picture()->setFocus();
            QTest::keyClick(Picture(), Qt::Key_0);
            bool shows = NumberShows(Picture(), v);
            for (int step = 0; step < 14 && !shows; ++step) {
                Wheel(Picture(), Picture()->Placement().Centres[v], 120);
                shows = NumberShows(Picture(), v);
            }
            EXPECT_TRUE(shows) << name << ", region " << v << " at zoom " << Picture()->Zoom();
        }
    }
}

// A larger picture, as in a maximised window, draws larger discs, not only farther apart.
TEST_F(WindowPictureRoom, DiscsGrowWithTheRoom) {
    ASSERT_TRUE(ChooseFromMenu("Рисовать кружки и линии"));
    const double small = Picture()->Placement().Radius;
    window->resize(1800, 1400);
    QApplication::processEvents();
    EXPECT_GT(Picture()->Placement().Radius, small);
}

} // namespace
