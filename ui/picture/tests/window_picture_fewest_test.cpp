// The picture showing a colouring with the fewest colours instead of the search's, with the
// regions of the proof ringed, from its context menu and back.
#include "picture_fixture.h"

#include "core/model/map_model.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <set>

namespace {

const QString ShowFewest = "Показать раскраску наименьшим числом цветов";
const QString ShowSearched = "Показать результат поиска";

class WindowPictureFewest : public PictureFixture {
protected:
    void WaitForTheFewest(int colours) {
        const QString caption = QString("Наименьшее число цветов: %1").arg(colours);
        auto* label = window->findChild<QLabel*>("Label4");
        ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == caption; }, 60000))
            << label->text().toStdString();
    }

    // The items of the picture's context menu, and the one clicked if its text is given.
    QStringList MenuItems(const QString& chosen = {}) {
        QMenu* menu = OpenContextMenu();
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) {
            return {};
        }
        QStringList items;
        int index = -1;
        for (const QAction* action : menu->actions()) {
            if (action->text() == chosen) {
                index = static_cast<int>(items.size());
            }
            items.append(action->text());
        }
        if (index >= 0) {
            Choose(menu, index);
        } else {
            menu->close();
        }
        return items;
    }

    std::vector<int> SceneColours() const {
        std::vector<int> colours(VertexCount + 1, 0);
        for (int v = 1; v <= VertexCount; ++v) {
            colours[v] = Picture()->Scene().Colour(v);
        }
        return colours;
    }

    std::vector<int> RowColours() const {
        std::vector<int> colours(VertexCount + 1, 0);
        for (int v = 1; v <= VertexCount; ++v) {
            colours[v] = window->StringGrid2->Cells(v, 1).toInt();
        }
        return colours;
    }

    // The number of colours of a proper colouring of the model's borders, or 0 when it is not one.
    static int ProperColourCount(const std::vector<int>& colours) {
        std::set<int> used;
        for (int a = 1; a <= VertexCount; ++a) {
            if (colours[a] < 1) {
                return 0;
            }
            used.insert(colours[a]);
            for (int b = 1; b < a; ++b) {
                if (Adjacency[a][b] == 1 && colours[a] == colours[b]) {
                    return 0;
                }
            }
        }
        return static_cast<int>(used.size());
    }
};

// Regions 1 to 4 all border each other, and 5 borders 1 only: as countries and as discs.
TEST_F(WindowPictureFewest, RingsTheRegionsThatBorderEachOther) {
    DrawMap(5, {{2, 1}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {4, 3}, {5, 1}});
    RunToTheEnd();
    WaitForTheFewest(4);
    const std::vector<int> searched = RowColours();
    for (const bool countries : {true, false}) {
        SCOPED_TRACE(countries ? "countries" : "discs");
        if (!countries) {
            ASSERT_TRUE(ChooseFromMenu("Рисовать кружки и линии"));
        }
        ASSERT_EQ(Picture()->Placement().Countries, countries);
        EXPECT_EQ(MenuItems(ShowFewest),
                  (QStringList{"Сохранить рисунок как PNG...", "Сохранить рисунок как SVG...", "",
                               countries ? "Рисовать кружки и линии" : "Рисовать страны",
                               "Открыть рисунок в отдельном окне", "", ShowFewest}));
        ASSERT_TRUE(Picture()->ShowsFewestColours());
        EXPECT_EQ(ProperColourCount(SceneColours()), 4);
        EXPECT_TRUE(Picture()->accessibleDescription().endsWith(
            "обведены вершины: 1, 2, 3, 4; раскраска наименьшим числом цветов"))
            << Picture()->accessibleDescription().toStdString();
        const QImage shot = Shot();
        for (int v = 1; v <= 4; ++v) {
            EXPECT_TRUE(Ringed(shot, Picture()->Placement(), v)) << "region " << v;
        }
        EXPECT_FALSE(Ringed(shot, Picture()->Placement(), 5));

        EXPECT_EQ(MenuItems(ShowSearched).last(), ShowSearched);
        EXPECT_FALSE(Picture()->ShowsFewestColours());
        EXPECT_EQ(SceneColours(), searched);
        EXPECT_FALSE(Ringed(Shot(), Picture()->Placement(), 1));
        EXPECT_EQ(MenuItems().last(), ShowFewest);
    }
}

// The search ends on eight colours where seven do: the picture shows seven, the row still eight.
TEST_F(WindowPictureFewest, ShowsFewerColoursThanTheSearchWhileTheRowKeepsItsOwn) {
    std::vector<std::pair<int, int>> marks;
    for (int a = 0; a < 36; ++a) {
        for (int b = 0; b < a; ++b) {
            const int rows = a / 6 - b / 6;
            const int columns = a % 6 - b % 6;
            if (rows == 0 || columns == 0 || std::abs(rows) == std::abs(columns)) {
                marks.emplace_back(a + 1, b + 1);
            }
        }
    }
    DrawMap(36, marks);
    RunToTheEnd();
    const std::vector<int> searched = RowColours();
    ASSERT_EQ(ProperColourCount(searched), 8);
    WaitForTheFewest(7);
    MenuItems(ShowFewest);
    ASSERT_TRUE(Picture()->ShowsFewestColours());
    EXPECT_EQ(ProperColourCount(SceneColours()), 7);
    EXPECT_EQ(RowColours(), searched);
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 8");
}

// What the picture offers is the proof of the map it shows: a new map takes it away at once, and
// a run's colours show in its place.
TEST_F(WindowPictureFewest, GoesBackForANewMapAndForARun) {
    WaitForTheFewest(4);
    MenuItems(ShowFewest);
    ASSERT_TRUE(Picture()->ShowsFewestColours());
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_FALSE(Picture()->ShowsFewestColours());
    EXPECT_EQ(SceneColours(), RowColours());

    MenuItems(ShowFewest);
    ASSERT_TRUE(Picture()->ShowsFewestColours());
    // Without waiting for the new map's countries, by which time its fewest colours have come.
    WindowFixture::DrawMap(3, {{2, 1}, {3, 2}});
    EXPECT_FALSE(Picture()->ShowsFewestColours());
    WaitForTheFewest(2);
    MenuItems(ShowFewest);
    ASSERT_TRUE(Picture()->ShowsFewestColours());
    EXPECT_EQ(ProperColourCount(SceneColours()), 2);
    EXPECT_FALSE(Picture()->Scene().Stale());
}

} // namespace
