// What the grid stores and shows: texts beyond its size, the fixed row, column and corner, its
// geometry, cell colours, what a screen reader gets, and the keyboard outside navigation.

#include "ui/testing/grid_driver.h"
#include "ui/toolkit/string_grid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The text the view shows for a cell: model data for data cells, header data for fixed ones.
QString Shown(const StringGrid& grid, int col, int row) {
    // Grid columns and rows count the fixed row and column, so grid cell (c, r) is model index (r
    // - 1, c - 1); for example (3, 2) reads index(1, 2). Row 0 is tested first, so it takes
    // precedence over column 0.
    const QAbstractItemModel& model = *grid.model();
    if (row == 0) {
        return model.headerData(col - 1, Qt::Horizontal).toString();
    }
    if (col == 0) {
        return model.headerData(row - 1, Qt::Vertical).toString();
    }
    return model.index(row - 1, col - 1).data().toString();
}

// The default grid is 5 by 5; texts written at (8, 2) and at the fixed cells (7, 0) and (0, 9) lie
// outside it and must still be kept.
TEST(StringGridCells, TextsOutsideTheSizeAreKeptAndReappear) {
    StringGrid grid;
    ASSERT_EQ(grid.ColCount(), 5);
    ASSERT_EQ(grid.RowCount(), 5);
    grid.SetCells(3, 3, "1");
    grid.SetCells(8, 2, "outside");
    grid.SetCells(7, 0, "7");
    grid.SetCells(0, 9, "9");
    EXPECT_EQ(grid.Cells(8, 2), "outside");

    grid.SetRowCount(2);
    grid.SetColCount(2);
    // A row count of 2 includes the fixed row, leaving the model 2 - 1 = 1 data row.
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.model()->columnCount(), 1);
    EXPECT_EQ(grid.Cells(3, 3), "1");

    grid.SetRowCount(10);
    grid.SetColCount(10);
    EXPECT_EQ(Shown(grid, 3, 3), "1");
    EXPECT_EQ(Shown(grid, 8, 2), "outside");
    EXPECT_EQ(Shown(grid, 7, 0), "7");
    EXPECT_EQ(Shown(grid, 0, 9), "9");
    // A cell never written reads empty, both when shown and through Cells.
    EXPECT_EQ(Shown(grid, 4, 4), "");
    EXPECT_EQ(grid.Cells(50, 60), "");
}

TEST(StringGridCells, WritingShowsAtOnceAndEmptyTextClears) {
    StringGrid grid;
    grid.SetCells(2, 3, "1");
    grid.SetCells(3, 2, "x");
    EXPECT_EQ(Shown(grid, 2, 3), "1");
    EXPECT_EQ(Shown(grid, 3, 2), "x");
    // Writing an empty text clears only that cell; the neighbour (3, 2) keeps its text.
    grid.SetCells(2, 3, "");
    EXPECT_EQ(grid.Cells(2, 3), "");
    EXPECT_EQ(Shown(grid, 2, 3), "");
    EXPECT_EQ(grid.Cells(3, 2), "x");
}

// The window's largest change of size, with every header and cell written in one go.
TEST(StringGridCells, GrowsToAHundredAndBackKeepingEverything) {
    // The grid is shown before it grows, so the resize happens on a laid-out view. Counts of 101
    // give 100 data rows and columns plus the fixed ones, with headers 1 to 100.
    StringGrid grid;
    grid.SetRowCount(2);
    grid.SetColCount(2);
    grid.resize(600, 400);
    grid.show();
    grid.SetRowCount(101);
    grid.SetColCount(101);
    for (int i = 1; i <= 100; ++i) {
        grid.SetCells(0, i, QString::number(i));
        grid.SetCells(i, 0, QString::number(i));
    }
    for (int c = 1; c <= 100; ++c) {
        for (int r = 1; r <= 100; ++r) {
            // A cell gets "1" when (c + r) is a multiple of 3: (99, 99) gives 198, so "1"; (100,
            // 98) gives 198, so "1"; (100, 99) gives 199, so empty.
            grid.SetCells(c, r, (c + r) % 3 == 0 ? "1" : "");
        }
    }
    EXPECT_EQ(Shown(grid, 100, 0), "100");
    EXPECT_EQ(Shown(grid, 99, 99), "1");
    // Shrinking back to 2 and growing again must restore every text. The new column 100 gets the
    // default width, and the current cell is (1, 1).
    grid.SetRowCount(2);
    grid.SetColCount(2);
    grid.SetRowCount(101);
    grid.SetColCount(101);
    EXPECT_EQ(Shown(grid, 0, 100), "100");
    EXPECT_EQ(Shown(grid, 100, 98), "1");
    EXPECT_EQ(Shown(grid, 100, 99), "");
    EXPECT_EQ(grid.ColWidth(100), grid.DefaultColWidth());
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(1, 1));
}

class StringGridShown : public testing::Test {
protected:
    // Each test gets an 8 by 8 grid of 20 by 20 cells, shown so that childAt and grab see real
    // geometry.
    void SetUp() override {
        grid.SetColCount(8);
        grid.SetRowCount(8);
        grid.SetDefaultColWidth(20);
        grid.SetDefaultRowHeight(20);
        grid.resize(300, 250);
        ShowActive(grid);
    }

    StringGrid grid;
};

TEST_F(StringGridShown, EventsReachTheCellsHeadersAndCorner) {
    // A click on a data cell lands in the viewport, on row 0 in the horizontal header and on
    // column 0 in the vertical header. The corner is a direct child of the grid that is not a
    // button and covers exactly CellRect(0, 0).
    EXPECT_EQ(grid.childAt(grid.CellRect(3, 2).center()), grid.viewport());
    EXPECT_EQ(grid.childAt(grid.CellRect(3, 0).center()), grid.horizontalHeader()->viewport());
    EXPECT_EQ(grid.childAt(grid.CellRect(0, 2).center()), grid.verticalHeader()->viewport());
    QWidget* corner = grid.childAt(grid.CellRect(0, 0).center());
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->parentWidget(), &grid);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(corner), nullptr);
    EXPECT_EQ(corner->geometry(), grid.CellRect(0, 0));
}

TEST_F(StringGridShown, FixedCellsLineUpWithTheDataCells) {
    EXPECT_EQ(grid.CellRect(0, 0).size(), QSize(20, 20));
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(grid.CellRect(i, 0).left(), grid.CellRect(i, 5).left());
        EXPECT_EQ(grid.CellRect(i, 0).width(), 20);
        EXPECT_EQ(grid.CellRect(0, i).top(), grid.CellRect(5, i).top());
        EXPECT_EQ(grid.CellRect(0, i).height(), 20);
    }
    // QRect's bottomRight is inclusive, so adding (1, 1) means the first data cell starts right at
    // the corner, with no gap.
    EXPECT_EQ(grid.CellRect(1, 1).topLeft(), grid.CellRect(0, 0).bottomRight() + QPoint(1, 1));

    // The width of column 0 is the width of the vertical header. Setting it to 100 moves data cell
    // (1, 1) to 100 pixels right of the corner's left edge.
    grid.SetColWidth(0, 100);
    grid.SetColWidth(3, 40);
    EXPECT_EQ(grid.ColWidth(0), 100);
    EXPECT_EQ(grid.ColWidth(3), 40);
    EXPECT_EQ(grid.CellRect(0, 0).width(), 100);
    EXPECT_EQ(grid.CellRect(0, 4).width(), 100);
    EXPECT_EQ(grid.CellRect(1, 1).left(), grid.CellRect(0, 0).left() + 100);
    EXPECT_EQ(grid.CellRect(3, 0).width(), 40);
    EXPECT_EQ(grid.CellRect(4, 2).left(), grid.CellRect(3, 2).left() + 40);

    // A new default width resets every column, including those set one by one: 100 and 40 both
    // become 25.
    grid.SetDefaultColWidth(25);
    EXPECT_EQ(grid.ColWidth(0), 25);
    EXPECT_EQ(grid.ColWidth(3), 25);
    EXPECT_EQ(grid.CellRect(0, 0).width(), 25);
}

// The corner is compared as pixels: writing "1" must change the image, and clearing it must give
// back the identical image.
TEST_F(StringGridShown, CornerShowsItsText) {
    const QRect corner = grid.CellRect(0, 0);
    const QImage empty = grid.grab(corner).toImage();
    grid.SetCells(0, 0, "1");
    EXPECT_EQ(grid.Cells(0, 0), "1");
    EXPECT_NE(grid.grab(corner).toImage(), empty);
    grid.SetCells(0, 0, "");
    EXPECT_EQ(grid.grab(corner).toImage(), empty);
}

TEST_F(StringGridShown, CellColourGivesTheBackgroundOfDataCells) {
    // The colour function gets grid coordinates. Model index(2, 1) is grid cell (2, 3), where 2 <=
    // 3 gives yellow. For (3, 2) an invalid QColor is returned, which leaves no BackgroundRole
    // value at all.
    grid.SetCellColour([](int col, int row) { return col <= row ? QColor(Qt::yellow) : QColor(); });
    const QAbstractItemModel& model = *grid.model();
    EXPECT_EQ(model.index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));                                      // cell (2, 3)
    EXPECT_FALSE(model.index(1, 2).data(Qt::BackgroundRole).isValid()); // cell (3, 2)
    const QImage image = grid.grab().toImage();
    EXPECT_EQ(image.pixelColor(grid.CellRect(2, 3).center()), QColor(Qt::yellow));
    EXPECT_NE(image.pixelColor(grid.CellRect(3, 2).center()), QColor(Qt::yellow));
}

TEST_F(StringGridShown, ScreenReaderReadsCellsAndHeaders) {
    for (int i = 1; i < 8; ++i) {
        grid.SetCells(i, 0, QString::number(i));
        grid.SetCells(0, i, QString::number(i));
    }
    grid.SetCells(5, 3, "1");
    grid.SetCells(0, 0, "Угол");
    // The table interface counts data cells only and uses 0-based model positions: 8 - 1 = 7 rows
    // and columns, and cellAt(2, 4) is grid cell (5, 3). Its column description 4 is the header of
    // grid column 5.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 7);
    EXPECT_EQ(cells->columnCount(), 7);
    EXPECT_EQ(cells->cellAt(2, 4)->text(QAccessible::Name), "1");
    EXPECT_EQ(cells->cellAt(3, 4)->text(QAccessible::Name), "");
    // The reader walks the table with its header cells first in each row and column.
    auto child = [&](int col, int row) { return table->child(row * 8 + col); };
    EXPECT_EQ(child(5, 3)->text(QAccessible::Name), "1");
    EXPECT_EQ(child(5, 0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(child(5, 0)->text(QAccessible::Name), "5");
    EXPECT_EQ(child(0, 3)->role(), QAccessible::RowHeader);
    EXPECT_EQ(child(0, 3)->text(QAccessible::Name), "3");
    EXPECT_EQ(child(0, 0)->text(QAccessible::Name), "Угол");
    EXPECT_EQ(table->childCount(), 64);
    EXPECT_EQ(cells->columnDescription(4), "5");

    // What lies under a point is the cell painted there, with the place it is painted at.
    for (const QPoint cell : {QPoint(0, 0), QPoint(5, 0), QPoint(0, 3), QPoint(5, 3)}) {
        const QRect painted = grid.CellRect(cell.x(), cell.y());
        const QPoint centre = grid.mapToGlobal(painted.center());
        // childAt takes screen coordinates, so the painted centre is mapped to global first. The
        // rectangle of the found child is the painted one, in global coordinates.
        QAccessibleInterface* under = table->childAt(centre.x(), centre.y());
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(table->indexOfChild(under), cell.y() * 8 + cell.x());
        EXPECT_EQ(under->rect(), QRect(grid.mapToGlobal(painted.topLeft()), painted.size()));
    }

    // Each cell is one object to the reader, however often it is asked for, and a cell the grid
    // no longer shows is gone from the table.
    EXPECT_EQ(child(5, 3), cells->cellAt(2, 4));
    // Cutting to 4 columns leaves 8 * 4 = 32 children, and model column 4 no longer exists, so
    // cellAt returns null.
    grid.SetColCount(4);
    EXPECT_EQ(table->childCount(), 32);
    EXPECT_EQ(cells->cellAt(2, 4), nullptr);
}

// The grid among other controls of a window.
class StringGridInWindow : public testing::Test {
protected:
    // The layout puts the grid above the button and makes both children of the window. The filter
    // on the window records each key press that the grid passes on instead of using.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(button);
        window.installEventFilter(&keysToWindow);
        ShowActive(window);
    }

    // Keeps the keys that come through to the window.
    struct KeyLog : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress) {
                keys.push_back(static_cast<QKeyEvent*>(event)->key());
            }
            // Returning false lets the window go on handling every key it sees.
            return false;
        }
        std::vector<int> keys;
    };

    QWidget window;
    StringGrid* grid = new StringGrid;
    QPushButton* button = new QPushButton("Ok");
    KeyLog keysToWindow;
    // The driver is declared after grid, so it is built with the grid already created.
    GridDriver driver{*grid};
};

// Every mouse button, pressed on header cell (2, 0), must take the focus away from the button.
TEST_F(StringGridInWindow, AnyButtonPressTakesTheFocus) {
    for (Qt::MouseButton pressed : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
        driver.Press(driver.Centre(2, 0), pressed);
        driver.Release(driver.Centre(2, 0), pressed);
        EXPECT_TRUE(grid->hasFocus()) << pressed;
    }
}

// Tab must move the focus on to the button rather than being used inside the grid.
TEST_F(StringGridInWindow, TabLeavesTheGrid) {
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_TRUE(driver.log.isEmpty());
}

// A double click must not open an editor. Characters, F2, Return and Space reach the window
// unchanged, and so do Control and A from Ctrl+A, which QTest sends as two presses. Right is used
// by the grid, so it is not logged, and both cells stay empty.
TEST_F(StringGridInWindow, NothingCanBeTypedAndOtherKeysGoOnToTheWindow) {
    grid->setFocus();
    driver.DoubleClickPress(driver.Centre(2, 2));
    driver.Release(driver.Centre(2, 2));
    const std::vector<int> keys = {Qt::Key_1, Qt::Key_O, Qt::Key_F2, Qt::Key_Return, Qt::Key_Space};
    for (int key : keys) {
        QTest::keyClick(grid, static_cast<Qt::Key>(key));
    }
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(keysToWindow.keys, (std::vector<int>{Qt::Key_1, Qt::Key_O, Qt::Key_F2, Qt::Key_Return,
                                                   Qt::Key_Space, Qt::Key_Control, Qt::Key_A}));
    EXPECT_TRUE(grid->findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Cells(2, 1), "");
    EXPECT_EQ(grid->Selection(), Range(2, 1, 2, 1));
}

} // namespace
