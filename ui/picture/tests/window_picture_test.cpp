// The map's picture in the result box: where it lies, what it shows, and when it moves.
#include "picture_fixture.h"

#include "core/model/map_model.h"
#include "ui/picture/palette.h"
#include "ui/window/run_progress.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class WindowPicture : public PictureFixture {
protected:
    // Every region has the fill of its cell in the result row, or the plain fill for an empty
    // cell; a disc that a later one covers, or a country without room to read, is not read. Stale
    // colours show faded: lighter than the row's, never the same.
    void ExpectPictureShowsTheRow(const std::string& when, bool stale = false) {
        const QImage shot = Shot();
        const MapScene::Placement placement = Picture()->Placement();
        const int n = static_cast<int>(placement.Centres.size()) - 1;
        ASSERT_EQ(n, static_cast<int>(Adjacency.size()) - 1) << when;
        int read = 0;
        for (int v = 1; v <= n; ++v) {
            bool covered = false;
            for (int u = v + 1; u <= n && !covered && !placement.Countries; ++u) {
                const QPointF d = placement.Centres[u] - placement.Centres[v];
                covered = std::hypot(d.x(), d.y()) < 2 * placement.Radius + 2;
            }
            const QColor drawn = RegionFill(shot, placement, v);
            if (covered || !drawn.isValid()) {
                continue;
            }
            ++read;
            const QColor fill = ColourNumberFill(window->StringGrid2->Cells(v, 1).toInt());
            const std::string what = when + ": region " + std::to_string(v) + " with \"" +
                                     window->StringGrid2->Cells(v, 1).toStdString() +
                                     "\" in the row";
            if (!fill.isValid()) {
                EXPECT_EQ(drawn.rgb(), Picture()->palette().color(QPalette::Base).rgb()) << what;
            } else if (stale) {
                EXPECT_NE(drawn.rgb(), fill.rgb()) << what;
                EXPECT_GE(drawn.red(), fill.red()) << what;
                EXPECT_GE(drawn.green(), fill.green()) << what;
                EXPECT_GE(drawn.blue(), fill.blue()) << what;
            } else {
                EXPECT_EQ(drawn.rgb(), fill.rgb()) << what;
            }
        }
        EXPECT_GE(read, n * 9 / 10) << when << ": too many regions covered to read";
    }

    // As discs and lines, which it asks for first.
    void ExpectLinesAsMarked(const std::string& map) {
        if (Picture()->Placement().Countries) {
            ASSERT_TRUE(ChooseFromMenu("Рисовать кружки и линии"));
        }
        ASSERT_FALSE(Picture()->Placement().Countries);
        const QImage shot = Shot();
        const MapScene::Placement placement = Picture()->Placement();
        const int n = static_cast<int>(placement.Centres.size()) - 1;
        int unread = 0;
        int lines = 0;
        for (int a = 1; a <= n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                const Drawn expected = Expected(a, b);
                const Drawn drawn = Joins(shot, placement, a, b);
                lines += expected != Drawn::None;
                if (drawn == Drawn::Unread) {
                    unread += expected != Drawn::None;
                    continue;
                }
                EXPECT_EQ(static_cast<int>(drawn), static_cast<int>(expected))
                    << map << ": regions " << a << " and " << b << " (0 none, 1 solid, 2 dashed)";
            }
        }
        EXPECT_LE(unread, lines / 10) << map << ": too few lines clear enough to read";
    }

    // The picture's place and that of the grid's parts, in the result box.
    QRect InBox(const QWidget* widget) const {
        return QRect(widget->mapTo(window->GroupBox3, QPoint()), widget->size());
    }

    void ExpectOverTheEmptyPart(const std::string& when) {
        QApplication::processEvents();
        StringGrid* grid = window->StringGrid2;
        const QRect picture = InBox(Picture());
        const QRect row = grid->CellRect(0, 1).translated(grid->pos());
        const QRect cells = InBox(grid->viewport());
        ASSERT_TRUE(Picture()->isVisible()) << when;
        EXPECT_EQ(picture.top(), row.bottom() + 1) << when;
        EXPECT_EQ(picture.left(), row.left()) << when;
        EXPECT_EQ(picture.right(), cells.right()) << when;
        const QScrollBar* bar = grid->horizontalScrollBar();
        EXPECT_EQ(picture.bottom(), bar->isVisible() ? InBox(bar).top() - 1 : cells.bottom())
            << when;
        // On top of the grid, and off every cell of it that shows.
        EXPECT_EQ(window->childAt(Picture()->mapTo(window.get(), Picture()->rect().center())),
                  Picture())
            << when;
        for (int c = 0; c < grid->ColCount(); ++c) {
            for (int r = 0; r < 2; ++r) {
                const QRect cell = grid->CellRect(c, r).translated(grid->pos());
                EXPECT_FALSE(cell.intersects(picture))
                    << when << ": cell (" << c << ", " << r << ")";
            }
        }
    }
};

TEST_F(WindowPicture, LiesOverTheResultGridBelowItsColourRow) {
    ExpectOverTheEmptyPart("at start");
    SetCount(3);
    ExpectOverTheEmptyPart("3 regions, no scroll bar");
    SetCount(100);
    ExpectOverTheEmptyPart("100 regions");
    for (const QSize size :
         {QSize(1300, 1000), QSize(600, 500), QSize(300, 200), QSize(905, 722)}) {
        window->resize(size);
        ExpectOverTheEmptyPart("window " + std::to_string(size.width()) + "x" +
                               std::to_string(size.height()));
    }
    for (const int dy : {-200, 150}) {
        DragSplitter(dy);
        ExpectOverTheEmptyPart("splitter moved by " + std::to_string(dy));
    }
}

TEST_F(WindowPicture, DrawsEachRegionInTheColourOfItsResultCell) {
    ExpectPictureShowsTheRow("before a run");
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    ASSERT_EQ(window->Label2->text(), "Готово!");
    ExpectPictureShowsTheRow("after a run");
    // A refresh for one more region: its disc is plain, the others keep their colours, stale.
    SetCount(34);
    Refresh();
    ExpectPictureShowsTheRow("after a refresh for 34", true);
    DrawMap(100, {});
    for (int c = 2; c <= 100; ++c) {
        window->StringGrid1->SetCells(c, c / 2, "1");
    }
    Refresh();
    RunToTheEnd();
    ExpectPictureShowsTheRow("100 regions after a run");
}

TEST_F(WindowPicture, ShowsWhatTheRowShowsDuringAndAfterALongRun) {
    // A map of 40 regions with one border, whose run takes hours.
    DrawMap(40, {{2, 1}});
    QPushButton* stop = window->RunProgress1->findChild<QPushButton*>("StopButton");
    QPushButton* finish = window->RunProgress1->findChild<QPushButton*>("FinishButton");
    for (QPushButton* end : {stop, finish}) {
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        ASSERT_TRUE(window->RunProgress1->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->StringGrid2->Cells(40, 1).isEmpty(); }));
        ExpectPictureShowsTheRow("during a long run");
        QTest::mouseClick(end, Qt::LeftButton);
        const QString status = end == stop ? "Остановлено" : "Готово!";
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Label2->text() == status; }));
        ExpectPictureShowsTheRow("after " + end->text().toStdString());
    }
}

TEST_F(WindowPicture, OpenedMapStartsPlain) {
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    OpenMapText("map.col", "p edge 4 3\ne 1 2\ne 2 3\ne 3 4\n");
    WaitForCountries();
    EXPECT_EQ(Picture()->Scene().Regions(), 4);
    ExpectPictureShowsTheRow("after opening a map");
    ExpectLinesAsMarked("the opened map");
}

TEST_F(WindowPicture, JoinsExactlyTheMarkedRegions) {
    ExpectLinesAsMarked("the built-in map");
    // 2-1 both ways, 3-1 above the diagonal only, 4-2 below it only, 5 on the diagonal, 6 alone.
    DrawMap(6, {{2, 1}, {1, 2}, {3, 1}, {2, 4}, {5, 5}, {5, 4}, {4, 5}});
    ExpectLinesAsMarked("a drawn map");
    EXPECT_EQ(static_cast<int>(Joins(Shot(), Picture()->Placement(), 2, 4)),
              static_cast<int>(Drawn::Dashed));
}

TEST_F(WindowPicture, MovesOnlyWhenTheModelChanges) {
    // The discs' places at one size, whatever the picture's size now.
    const auto centres = [&] { return Picture()->Scene().Place(QSizeF(600, 200), 1, {}).Centres; };
    const std::vector<QPointF> start = centres();
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(centres(), start) << "after a run";
    Refresh();
    EXPECT_EQ(centres(), start) << "after a refresh of the same map";
    SetCount(20);
    EXPECT_EQ(centres(), start) << "after a count change before the refresh";
    SetCount(33);
    window->StringGrid1->SetCells(33, 1, "1");
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    EXPECT_NE(centres(), start) << "after a new border";
}

} // namespace
