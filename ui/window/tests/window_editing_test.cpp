#include "core/model/map_model.h"
#include "ui/testing/grid_driver.h"
#include "ui/testing/window_fixture.h"

#include <QAccessible>
#include <QTest>
#include <functional>

namespace {

// Clicks "Стирать" on its box, where a click toggles it.
void ToggleErasing(TForm1& window) {
    const bool checked = window.CheckBox1->isChecked();
    QTest::mouseClick(window.CheckBox1, Qt::LeftButton, {},
                      QPoint(6, window.CheckBox1->height() / 2));
    ASSERT_NE(window.CheckBox1->isChecked(), checked);
}

class WindowEditing : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        driver = std::make_unique<GridDriver>(*window->StringGrid1);
    }

    void Refresh() { QTest::mouseClick(window->Button2, Qt::LeftButton); }

    QString Cell(int c, int r) const { return window->StringGrid1->Cells(c, r); }

    std::unique_ptr<GridDriver> driver;
};

TEST_F(WindowEditing, CountUpResizesBothGridsButNotTheModel) {
    SetCount(34);

    StringGrid* grid = window->StringGrid1;
    EXPECT_EQ(VertexCount, 34);
    EXPECT_EQ(grid->ColCount(), 35);
    EXPECT_EQ(grid->RowCount(), 35);
    EXPECT_EQ(grid->Cells(0, 34), "34");
    EXPECT_EQ(grid->Cells(34, 0), "34");
    for (int i = 1; i <= 34; ++i) {
        EXPECT_EQ(grid->Cells(34, i), "");
        EXPECT_EQ(grid->Cells(i, 34), "");
    }
    EXPECT_EQ(window->StringGrid2->ColCount(), 35);
    EXPECT_EQ(window->StringGrid2->Cells(34, 0), "34");
    EXPECT_EQ(window->StringGrid2->Cells(0, 0), "Вершины");
    EXPECT_EQ(window->StringGrid2->Cells(0, 1), "Краски");
    EXPECT_FALSE(window->Button1->isEnabled());
    EXPECT_EQ(Adjacency.size(), 34u);
    EXPECT_EQ(Colours.size(), 34u);
    EXPECT_EQ(Adjacency[2][1], 1);

    Refresh();
    EXPECT_TRUE(window->Button1->isEnabled());
    EXPECT_EQ(Adjacency.size(), 35u);
    EXPECT_EQ(Adjacency[2][1], 1);
}

TEST_F(WindowEditing, CountStopsAtItsLimits) {
    SetCount(1);
    QTest::keyClick(window->Edit1, Qt::Key_Down);
    EXPECT_EQ(window->Edit1->text(), "1");
    EXPECT_EQ(window->StringGrid1->ColCount(), 2);
    SetCount(100);
    QTest::mouseClick(window->UpDown1->findChild<QWidget*>("Up"), Qt::LeftButton);
    EXPECT_EQ(window->Edit1->text(), "100");
    EXPECT_EQ(window->StringGrid1->RowCount(), 101);
    EXPECT_EQ(window->StringGrid1->Cells(0, 100), "100");
}

TEST_F(WindowEditing, MarksBeyondAReducedCountReappear) {
    SetCount(10);
    EXPECT_EQ(window->StringGrid1->ColCount(), 11);
    SetCount(33);
    int marks = 0;
    for (int c = 1; c <= 33; ++c) {
        for (int r = 1; r <= 33; ++r) {
            EXPECT_EQ(Cell(c, r), Adjacency[c][r] == 1 ? "1" : "") << c << ", " << r;
            marks += Cell(c, r) == "1";
        }
    }
    EXPECT_EQ(marks, 146);
}

// Each case starts from the window as it opens, does what a user does, and checks the marks
// and the state of Ok.
struct EditCase {
    const char* Name;
    std::function<void(TForm1&, GridDriver&)> Do;
    std::vector<std::tuple<int, int, QString>> Cells;
    bool OkEnabled;
};

class WindowEditingCases : public WindowEditing, public testing::WithParamInterface<EditCase> {};

TEST_P(WindowEditingCases, WritesOnlyTheRememberedCell) {
    GetParam().Do(*window, *driver);
    for (const auto& [c, r, text] : GetParam().Cells) {
        EXPECT_EQ(Cell(c, r), text) << "cell (" << c << ", " << r << ")";
    }
    EXPECT_EQ(window->Button1->isEnabled(), GetParam().OkEnabled);
}

const EditCase EditCases[] = {
    {"ClickMarks", [](TForm1&, GridDriver& d) { d.Click(5, 3); }, {{5, 3, "1"}, {3, 5, ""}}, false},
    {"ClickErases",
     [](TForm1& w, GridDriver& d) {
         w.StringGrid1->SetCells(5, 3, "1");
         ToggleErasing(w);
         d.Click(5, 3);
     },
     {{5, 3, ""}, {3, 5, ""}},
     false},
    {"DragWritesOnlyThePressedCell",
     [](TForm1&, GridDriver& d) {
         d.Press(d.Centre(5, 3));
         for (int i = 4; i <= 9; ++i) {
             d.Move(d.Centre(i, i));
         }
         d.Release(d.Centre(9, 9));
     },
     {{5, 3, "1"}, {9, 9, ""}, {6, 6, ""}, {7, 7, ""}},
     false},
    {"RightDragBeforeAnySelectionMarksTheCorner",
     [](TForm1&, GridDriver& d) {
         d.Press(d.Centre(6, 6), Qt::RightButton);
         d.Move(d.Centre(8, 7));
         d.Release(d.Centre(8, 7), Qt::RightButton);
     },
     {{0, 0, "1"}, {6, 6, ""}, {8, 7, ""}},
     true},
    {"ShiftClickMarksTheCellSelectedBefore",
     [](TForm1&, GridDriver& d) {
         d.Click(5, 3);
         d.Press(d.Centre(9, 9), Qt::LeftButton, Qt::ShiftModifier);
         d.Release(d.Centre(9, 9), Qt::LeftButton, Qt::ShiftModifier);
     },
     {{5, 3, "1"}, {9, 9, ""}},
     false},
    {"HeaderPressDrawsIntoTheRememberedCell",
     [](TForm1& w, GridDriver& d) {
         d.Click(5, 3);
         QTest::mouseClick(w.Button2, Qt::LeftButton);
         ToggleErasing(w);
         d.Press(d.Centre(7, 0));
         d.Move(d.Centre(8, 0));
         d.Release(d.Centre(8, 0));
     },
     {{5, 3, ""}, {7, 0, "7"}},
     true},
    {"DoubleClickSecondPressDraws",
     [](TForm1& w, GridDriver& d) {
         d.Click(5, 3);
         ToggleErasing(w);
         d.DoubleClickPress(d.Centre(5, 3));
         d.Move(d.Centre(6, 3));
         d.Release(d.Centre(6, 3));
     },
     {{5, 3, ""}, {6, 3, ""}},
     false},
    {"KeyboardMoveDisablesOkAndDrawsNothing",
     [](TForm1&, GridDriver& d) {
         d.Click(5, 3);
         d.Key(Qt::Key_Right);
     },
     {{5, 3, "1"}, {6, 3, ""}},
     false},
    {"ReleaseOutsideTheGridEndsDrawing",
     [](TForm1& w, GridDriver& d) {
         d.Click(5, 3);
         QTest::mouseClick(w.Button2, Qt::LeftButton);
         ToggleErasing(w);
         d.Press(d.Centre(9, 9), Qt::RightButton);
         d.Release(QPoint(-40, -40), Qt::RightButton);
         d.Move(d.Centre(10, 10));
     },
     {{5, 3, "1"}, {10, 10, ""}},
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowEditingCases, testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowEditing, ShrinkingMovesTheRememberedCellIntoRange) {
    driver->Click(30, 15);
    ASSERT_EQ(SelCol, 30);
    ASSERT_EQ(SelRow, 15);
    SetCount(12);
    EXPECT_EQ(SelCol, 12);
    EXPECT_EQ(SelRow, 12);
    EXPECT_EQ(window->StringGrid1->Col(), 12);
}

TEST_F(WindowEditing, RefreshCopiesEveryMarkAsTheColouringReadsIt) {
    ClearMarks();
    SetCount(5);
    driver->Click(5, 3);
    Refresh();
    EXPECT_EQ(Adjacency[5][3], 1);
    EXPECT_EQ(Adjacency[3][5], 0);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 2");
    EXPECT_NE(window->StringGrid2->Cells(5, 1), window->StringGrid2->Cells(3, 1));

    driver->Click(5, 3);
    ToggleErasing(*window);
    driver->Click(5, 3);
    ToggleErasing(*window);
    driver->Click(3, 5);
    Refresh();
    EXPECT_EQ(Adjacency[5][3], 0);
    EXPECT_EQ(Adjacency[3][5], 1);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 1");
}

} // namespace

namespace {

// What a screen reader reads of a grid, cell by cell from the corner, as the reader walks it.
QStringList ReadAloud(StringGrid& grid) {
    QStringList read;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    for (int i = 0; i < table->childCount(); ++i) {
        read.append(table->child(i)->text(QAccessible::Name));
    }
    return read;
}

QStringList Shown(const StringGrid& grid) {
    QStringList shown;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            shown.append(grid.Cells(c, r));
        }
    }
    return shown;
}

// Every cell either grid shows reads as it shows, the corners included: "Вершины" in the
// results, and the mark a right-button drag writes into the adjacency grid's corner.
TEST_F(WindowEditing, ScreenReaderReadsEveryCellShownCornersIncluded) {
    driver->Press(driver->Centre(6, 6), Qt::RightButton);
    driver->Move(driver->Centre(8, 7));
    driver->Release(driver->Centre(8, 7), Qt::RightButton);
    ASSERT_EQ(Cell(0, 0), "1");
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    for (StringGrid* grid : {window->StringGrid1, window->StringGrid2}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_EQ(ReadAloud(*grid), Shown(*grid));
    }
    EXPECT_EQ(ReadAloud(*window->StringGrid1).front(), "1");
    EXPECT_EQ(ReadAloud(*window->StringGrid2).front(), "Вершины");
}

} // namespace
