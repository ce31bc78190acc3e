// The map's picture as countries, as discs and lines where it has none, stale colours, and the
// colours that come round past the palette with a mark.
#include "picture_fixture.h"

#include "core/model/map_model.h"
#include "ui/picture/palette.h"
#include "ui/toolkit/string_grid.h"

#include <QAccessible>
#include <QTest>
#include <set>

namespace {

class WindowPictureCountries : public PictureFixture {
protected:
    // The colours the result row shows, as the palette gives them.
    std::set<QRgb> RowColours() const {
        std::set<QRgb> colours;
        for (int c = 1; c <= VertexCount; ++c) {
            if (const QColor fill = ColourNumberFill(window->StringGrid2->Cells(c, 1).toInt());
                fill.isValid()) {
                colours.insert(fill.rgb());
            }
        }
        return colours;
    }

    // The share of the shot's pixels in the colours of the row.
    double ShareInRowColours(const QImage& shot) const {
        const std::set<QRgb> colours = RowColours();
        qint64 in = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                in += colours.count(shot.pixel(x, y) | 0xff000000u) > 0;
            }
        }
        return static_cast<double>(in) / (static_cast<qint64>(shot.width()) * shot.height());
    }

    static int RedPixels(const QImage& shot) {
        int red = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 170 && c.green() < 80 && c.blue() < 80;
            }
        }
        return red;
    }

    QString Description(MapPicture* picture) const {
        return QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description);
    }

    // Each region in the colour of its cell in the row, read from the pixels, as the colouring of
    // the map shown; no border marked.
    void ExpectCurrent(MapPicture* picture, const std::string& when) {
        const QImage shot = picture->grab().toImage();
        const MapScene::Placement placement = picture->Placement();
        int read = 0;
        for (int v = 1; v <= VertexCount; ++v) {
            const QColor fill = ColourNumberFill(window->StringGrid2->Cells(v, 1).toInt());
            const QColor drawn = RegionFill(shot, placement, v);
            if (drawn.isValid() && fill.isValid()) {
                ++read;
                EXPECT_EQ(drawn.rgb(), fill.rgb()) << when << ": region " << v;
            }
        }
        EXPECT_GE(read, VertexCount * 9 / 10) << when;
        EXPECT_EQ(RedPixels(shot), 0) << when;
        EXPECT_FALSE(Description(picture).contains("прежней")) << when;
    }

    // Hardly a pixel in a colour of the row: its colours are not shown as this map's; as many
    // borders marked as join regions of one colour.
    void ExpectStale(MapPicture* picture, int conflicts, const std::string& when) {
        const QImage shot = picture->grab().toImage();
        EXPECT_LT(ShareInRowColours(shot), 0.005) << when;
        EXPECT_EQ(RedPixels(shot) > 0, conflicts > 0) << when;
        EXPECT_TRUE(Description(picture).contains(
            "раскраска прежней карты, границ между вершинами одного цвета: " +
            QString::number(conflicts)))
            << when << ": " << Description(picture).toStdString();
    }
};

TEST_F(WindowPictureCountries, BuiltInMapAfterOkShowsItsCountriesInTheirColours) {
    RunToTheEnd();
    ASSERT_TRUE(Picture()->Placement().Countries);
    EXPECT_EQ(Picture()->Scene().Regions(), 33);
    ExpectCurrent(Picture(), "the built-in map");
    const double share = ShareInRowColours(Shot());
    std::printf("the built-in map: %.0f %% of the picture in the result's colours\n", 100 * share);
    EXPECT_GE(share, 0.3);
}

TEST_F(WindowPictureCountries, CrossingFreeMapOfHundredRegionsLikewise) {
    // A grid of 10 by 10 countries, each bordering those beside it and above and below it.
    std::vector<std::pair<int, int>> marks;
    for (int v = 1; v <= 100; ++v) {
        if (v % 10 != 0) {
            marks.push_back({v + 1, v});
        }
        if (v <= 90) {
            marks.push_back({v + 10, v});
        }
    }
    DrawMap(100, marks);
    RunToTheEnd();
    ASSERT_TRUE(Picture()->Placement().Countries);
    ExpectCurrent(Picture(), "a grid of 100");
    const double share = ShareInRowColours(Shot());
    std::printf("a grid of 100: %.0f %% of the picture in the result's colours\n", 100 * share);
    EXPECT_GE(share, 0.3);
}

TEST_F(WindowPictureCountries, StaleColouringIsNeverShownAsCurrent) {
    RunToTheEnd();
    ExpectCurrent(Picture(), "after Ok");
    // A new border between two regions of one colour that did not border.
    int a = 0;
    int b = 0;
    for (int u = 1; u <= 33 && a == 0; ++u) {
        for (int v = u + 1; v <= 33 && a == 0; ++v) {
            if (Adjacency[v][u] == 0 && Adjacency[u][v] == 0 &&
                window->StringGrid2->Cells(u, 1) == window->StringGrid2->Cells(v, 1)) {
                a = u;
                b = v;
            }
        }
    }
    ASSERT_NE(a, 0);
    window->StringGrid1->SetCells(b, a, "1");
    Refresh();
    ASSERT_TRUE(Picture()->Placement().Countries);
    ExpectStale(Picture(), 1, "after an edit and a refresh");
    // In the picture's own window, and as discs and lines, likewise.
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
    MapPicture* own = Picture()->WindowPicture();
    ASSERT_NE(own, nullptr);
    WaitForCountries(own);
    ExpectStale(own, 1, "in its own window");
    ASSERT_TRUE(ChooseFromMenu("Рисовать кружки и линии"));
    ASSERT_FALSE(Picture()->Placement().Countries);
    ExpectStale(Picture(), 1, "as discs and lines");
    ExpectStale(own, 1, "as discs and lines in its own window");
    ASSERT_TRUE(ChooseFromMenu("Рисовать страны", own));
    ASSERT_TRUE(Picture()->Placement().Countries);

    RunToTheEnd();
    ExpectCurrent(Picture(), "after the next run");
    ExpectCurrent(own, "after the next run in its own window");

    SetCount(34);
    Refresh();
    ExpectStale(Picture(), 0, "after a count change and a refresh");
    SetCount(33);
    Refresh();
    // The same map as the colours were computed for: they are its own again.
    ExpectCurrent(Picture(), "back at the map coloured");

    DrawMap(5, {{2, 1}, {3, 2}});
    ExpectStale(Picture(), 0, "after a map drawn anew");
}

TEST_F(WindowPictureCountries, SwitchesToDiscsAndBackForTheSession) {
    ASSERT_TRUE(ChooseFromMenu("Рисовать кружки и линии"));
    EXPECT_FALSE(Picture()->Placement().Countries);
    // Another map, drawn as the user chose.
    DrawMap(4, {{2, 1}, {3, 2}, {4, 3}});
    EXPECT_FALSE(Picture()->Placement().Countries);
    EXPECT_FALSE(ChooseFromMenu("Рисовать кружки и линии"));
    ASSERT_TRUE(ChooseFromMenu("Рисовать страны"));
    EXPECT_TRUE(Picture()->Placement().Countries);
}

TEST_F(WindowPictureCountries, MapWhoseLinesCrossKeepsDiscsAndLines) {
    // Five regions all bordering one another cannot be drawn without crossings.
    std::vector<std::pair<int, int>> marks;
    for (int u = 1; u <= 5; ++u) {
        for (int v = u + 1; v <= 5; ++v) {
            marks.push_back({v, u});
        }
    }
    DrawMap(5, marks);
    EXPECT_FALSE(Picture()->Scene().HasCountries());
    EXPECT_FALSE(Picture()->Placement().Countries);
    EXPECT_FALSE(ChooseFromMenu("Рисовать страны"));
}

// A mark below the diagonal without its mirror is a dashed, faint border between its countries;
// a border that counts is a dark line.
TEST_F(WindowPictureCountries, FaintMarksStayFaintAsCountries) {
    DrawMap(4, {{2, 1}, {3, 2}, {1, 3}, {4, 3}});
    ASSERT_TRUE(Picture()->Placement().Countries);
    QImage shot = Shot();
    MapScene::Placement placement = Picture()->Placement();
    const auto darkest = [&](int a, int b) {
        int found = 255;
        int along = 0;
        for (const layout::BorderStretch& stretch : Picture()->Scene().Stretches()) {
            if (stretch.A + 1 != std::min(a, b) || stretch.B + 1 != std::max(a, b)) {
                continue;
            }
            // Away from its ends, where it meets other borders.
            for (std::size_t i = 2; i + 2 < stretch.Points.size(); ++i) {
                const layout::Point p = stretch.Points[i];
                const QPointF at =
                    placement.Middle + QPointF((p.X - placement.MapMiddle.x()) * placement.ScaleX,
                                               (p.Y - placement.MapMiddle.y()) * placement.ScaleY);
                const QPoint pixel = (at * shot.devicePixelRatio()).toPoint();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (shot.valid(pixel + QPoint(dx, dy))) {
                            found = std::min(
                                found, QColor(shot.pixel(pixel + QPoint(dx, dy))).lightness());
                        }
                    }
                }
                ++along;
            }
        }
        EXPECT_GT(along, 3) << a << "-" << b;
        return found;
    };
    EXPECT_LT(darkest(1, 2), 120);
    EXPECT_LT(darkest(3, 4), 120);
    const int faint = darkest(1, 3);
    EXPECT_GT(faint, 150);
    EXPECT_LT(faint, 215);
    // Its mirror marked, the same regions border as before, and the border now counts.
    window->StringGrid1->SetCells(3, 1, "1");
    Refresh();
    shot = Shot();
    placement = Picture()->Placement();
    EXPECT_LT(darkest(1, 3), 120);
}

// Past the twentieth colour the colours come round with a pattern over them, in the row's cells
// and in the picture alike: colour 21 has colour 1's fill, and more than it.
TEST_F(WindowPictureCountries, ColoursPastTwentyComeRoundWithAMark) {
    std::vector<std::pair<int, int>> marks;
    for (int u = 1; u <= 22; ++u) {
        for (int v = u + 1; v <= 22; ++v) {
            marks.push_back({v, u});
        }
    }
    DrawMap(22, marks);
    RunToTheEnd();
    int first = 0;
    int again = 0;
    for (int v = 1; v <= 22; ++v) {
        first = window->StringGrid2->Cells(v, 1) == "1" ? v : first;
        again = window->StringGrid2->Cells(v, 1) == "21" ? v : again;
    }
    ASSERT_NE(first, 0);
    ASSERT_NE(again, 0);
    const QRgb fill = ColourNumberFill(1).rgb();
    // The pixels of a patch not in the fill, and whether the fill is its most common colour.
    const auto read = [&](const QImage& image, QRect patch, bool& mostlyFill) {
        std::map<QRgb, int> seen;
        for (int y = patch.top(); y <= patch.bottom(); ++y) {
            for (int x = patch.left(); x <= patch.right(); ++x) {
                ++seen[image.pixel(x, y) | 0xff000000u];
            }
        }
        const auto most = std::max_element(seen.begin(), seen.end(),
                                           [](auto a, auto b) { return a.second < b.second; });
        mostlyFill = most->first == fill;
        return patch.width() * patch.height() - seen[fill];
    };
    bool mostlyFill = false;
    const QImage row = window->StringGrid2->grab().toImage();
    const auto cell = [&](int c) {
        const QRect rect = window->StringGrid2->CellRect(c, 1).adjusted(2, 2, -2, -2);
        return QRect(rect.topLeft() * row.devicePixelRatio(), rect.size() * row.devicePixelRatio());
    };
    const int plainCell = read(row, cell(first), mostlyFill);
    EXPECT_TRUE(mostlyFill);
    const int markedCell = read(row, cell(again), mostlyFill);
    EXPECT_TRUE(mostlyFill);
    EXPECT_GT(markedCell, plainCell + 20) << plainCell << " against " << markedCell;

    ASSERT_FALSE(Picture()->Placement().Countries);
    const QImage shot = Shot();
    const MapScene::Placement placement = Picture()->Placement();
    const auto disc = [&](int v) {
        const double r = placement.Radius * 0.6 * shot.devicePixelRatio();
        const QPointF at = placement.Centres[v] * shot.devicePixelRatio();
        return QRect(QPoint(static_cast<int>(at.x() - r), static_cast<int>(at.y() + r / 3)),
                     QSize(static_cast<int>(2 * r), static_cast<int>(r / 2)));
    };
    const int plainDisc = read(shot, disc(first), mostlyFill);
    EXPECT_TRUE(mostlyFill);
    const int markedDisc = read(shot, disc(again), mostlyFill);
    EXPECT_TRUE(mostlyFill);
    EXPECT_GT(markedDisc, plainDisc + 5) << plainDisc << " against " << markedDisc;
}

} // namespace
