// The order of the events the grid raises for the mouse, the wheel, the keyboard and a shrinking
// size, and where its current cell and selection end up.

#include "ui/testing/grid_driver.h"
#include "ui/toolkit/string_grid.h"

#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One scenario: its actions, the events the driver logged, and the expected current cell and
// range.
struct GridCase {
    const char* name;
    std::function<void(GridDriver&, StringGrid&)> act;
    // The raised events, separated by blanks.
    const char* events;
    QPoint current;
    QRect selection;
};

// Lets gtest print a case by its name.
void PrintTo(const GridCase& gridCase, std::ostream* out) {
    *out << gridCase.name;
}

// Makes (col, row) current with a click and forgets the click's events.
void Start(GridDriver& driver, int col, int row) {
    driver.Click(col, row);
    driver.log.clear();
}

// Each case runs on a fresh grid, since gtest builds a new fixture for every parameter.
void CheckCase(const GridCase& gridCase, GridDriver& driver, StringGrid& grid) {
    gridCase.act(driver, grid);
    // Events are joined with blanks, so a case that raises nothing expects the empty string.
    EXPECT_EQ(driver.log.join(' ').toStdString(), gridCase.events);
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), gridCase.current);
    EXPECT_EQ(grid.Selection(), gridCase.selection);
}

// The driver is declared after the grid, so it is built after the grid and destroyed before it.
class GridTest : public testing::Test {
protected:
    StringGrid grid;
    GridDriver driver{grid};
};

// 11 by 11 data cells, all in view, with empty space right of and below them.
class StringGridMouse : public GridTest {
protected:
    // 12 counts give 11 data cells; 30 + 11 × 30 = 360 by 20 + 11 × 20 = 240 pixels fit into 500
    // by 400.
    void SetUp() override {
        grid.SetColCount(12);
        grid.SetRowCount(12);
        grid.SetDefaultColWidth(30);
        grid.SetDefaultRowHeight(20);
        grid.resize(500, 400);
        ShowActive(grid);
    }
};

// 20 by 40 data cells; 5 whole columns and 10 whole rows in view.
class StringGridScrolled : public GridTest {
protected:
    void SetUp() override {
        grid.SetColCount(21);
        grid.SetRowCount(41);
        grid.SetDefaultColWidth(30);
        grid.SetDefaultRowHeight(20);
        grid.resize(300, 300);
        ShowActive(grid);
        // Sized so the viewport is exactly 160 by 205: 5 whole 30-pixel columns and 10 whole
        // 20-pixel rows, with 5 pixels of the next row showing.
        grid.resize(grid.size() + QSize(160, 205) - grid.viewport()->size());
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.viewport()->size(), QSize(160, 205));
    }
};

// 20 pixels past column 11 lies in the empty space, on no cell.
QPoint BeyondLastColumn(StringGrid& grid) {
    return {grid.CellRect(11, 3).right() + 20, grid.CellRect(11, 3).center().y()};
}

// 20 pixels below row 11 lies in the empty space, on no cell.
QPoint BelowLastRow(StringGrid& grid) {
    return {grid.CellRect(3, 11).center().x(), grid.CellRect(3, 11).bottom() + 20};
}

QPoint OutsideGrid(StringGrid& grid) {
    return {grid.width() + 50, grid.height() + 50};
}

// A left press somewhere that is not a data cell, a move onto a data cell and the release there.
GridCase PressOffTheCells(const char* name, std::function<QPoint(GridDriver&, StringGrid&)> at) {
    // Such a press is not held: the move extends nothing and the release raises no click, so (2,
    // 2) from Start stays current and selected.
    return {name,
            [at](GridDriver& d, StringGrid& g) {
                Start(d, 2, 2);
                d.Press(at(d, g));
                d.Move(d.Centre(6, 6));
                d.Release(d.Centre(6, 6));
            },
            "MouseDown MouseMove MouseUp",
            {2, 2},
            Range(2, 2, 2, 2)};
}

const GridCase kMouseCases[] = {
    {"ClickOnDataCell",
     [](GridDriver& d, StringGrid&) { d.Click(5, 3); },
     "SelectCell(5,3) MouseDown MouseMove Click MouseUp",
     {5, 3},
     Range(5, 3, 5, 3)},
    {"DragExtendsFromThePressedCell",
     [](GridDriver& d, StringGrid&) {
         // Three moves are logged: two from Move and one that the release raises before Click.
         d.Press(d.Centre(5, 3));
         d.Move(d.Centre(7, 4));
         d.Move(d.Centre(9, 9));
         d.Release(d.Centre(9, 9));
     },
     "SelectCell(5,3) MouseDown MouseMove MouseMove MouseMove Click MouseUp",
     {5, 3},
     Range(5, 3, 9, 9)},
    {"DragUpAndLeftOfThePressedCell",
     [](GridDriver& d, StringGrid&) {
         d.Press(d.Centre(5, 5));
         d.Move(d.Centre(3, 2));
         d.Release(d.Centre(3, 2));
     },
     "SelectCell(5,5) MouseDown MouseMove MouseMove Click MouseUp",
     {5, 5},
     Range(3, 2, 5, 5)},
    {"ReleaseOutsideTheGridStillClicks",
     [](GridDriver& d, StringGrid& g) {
         // Past the right and bottom the sections end before the viewport does, so the drag
         // reaches the last cell, (11, 11).
         d.Press(d.Centre(5, 3));
         d.Move(OutsideGrid(g));
         d.Release(OutsideGrid(g));
     },
     "SelectCell(5,3) MouseDown MouseMove MouseMove Click MouseUp",
     {5, 3},
     Range(5, 3, 11, 11)},
    {"DragOntoTheHeadersStopsAtTheFirstCells",
     [](GridDriver& d, StringGrid&) {
         // The headers lie before the viewport's start, so the drag target stops at (1, 1).
         d.Press(d.Centre(5, 3));
         d.Move(d.Centre(0, 0));
         d.Release(d.Centre(0, 0));
     },
     "SelectCell(5,3) MouseDown MouseMove MouseMove Click MouseUp",
     {5, 3},
     Range(1, 1, 5, 3)},
    PressOffTheCells("PressOnColumnHeader",
                     [](GridDriver& d, StringGrid&) { return d.Centre(5, 0); }),
    PressOffTheCells("PressOnRowHeader", [](GridDriver& d, StringGrid&) { return d.Centre(0, 4); }),
    PressOffTheCells("PressOnCorner", [](GridDriver& d, StringGrid&) { return d.Centre(0, 0); }),
    PressOffTheCells("PressBeyondLastColumn",
                     [](GridDriver&, StringGrid& g) { return BeyondLastColumn(g); }),
    PressOffTheCells("PressBelowLastRow",
                     [](GridDriver&, StringGrid& g) { return BelowLastRow(g); }),
    {"ShiftPressExtendsFromTheAnchor",
     [](GridDriver& d, StringGrid&) {
         Start(d, 2, 2);
         d.Press(d.Centre(5, 3), Qt::LeftButton, Qt::ShiftModifier);
         d.Release(d.Centre(5, 3), Qt::LeftButton, Qt::ShiftModifier);
     },
     "MouseDown MouseMove Click MouseUp",
     {2, 2},
     Range(2, 2, 5, 3)},
    {"ShiftDragExtendsFromTheAnchor",
     [](GridDriver& d, StringGrid&) {
         Start(d, 4, 4);
         // Shift extends from anchor (4, 4) to (5, 5); the drag to (2, 7) then spans (2, 4) to (4,
         // 7), and the current cell stays.
         d.Press(d.Centre(5, 5), Qt::LeftButton, Qt::ShiftModifier);
         d.Move(d.Centre(2, 7));
         d.Release(d.Centre(2, 7));
     },
     "MouseDown MouseMove MouseMove Click MouseUp",
     {4, 4},
     Range(2, 4, 4, 7)},
    {"DoubleClick",
     [](GridDriver& d, StringGrid&) {
         d.Click(5, 3);
         // The second press drops the held click, so the move and the release extend and click
         // nothing.
         d.DoubleClickPress(d.Centre(5, 3));
         d.Move(d.Centre(7, 4));
         d.Release(d.Centre(7, 4));
     },
     "SelectCell(5,3) MouseDown MouseMove Click MouseUp MouseDown MouseMove MouseUp",
     {5, 3},
     Range(5, 3, 5, 3)},
    {"RightDragReleasedOutside",
     [](GridDriver& d, StringGrid& g) {
         Start(d, 2, 2);
         // Right presses are never held, so only mouse events are raised.
         d.Press(d.Centre(5, 3), Qt::RightButton);
         d.Move(d.Centre(7, 4));
         d.Move(OutsideGrid(g));
         d.Release(OutsideGrid(g), Qt::RightButton);
     },
     "MouseDown MouseMove MouseMove MouseUp",
     {2, 2},
     Range(2, 2, 2, 2)},
    {"MiddleClickOnHeader",
     [](GridDriver& d, StringGrid&) {
         d.Press(d.Centre(3, 0), Qt::MiddleButton);
         d.Release(d.Centre(3, 0), Qt::MiddleButton);
     },
     "MouseDown MouseUp",
     {1, 1},
     Range(1, 1, 1, 1)},
    {"RightClickDuringLeftDrag",
     [](GridDriver& d, StringGrid&) {
         d.Press(d.Centre(5, 3));
         // The right press and release in between don't end the left drag; the left release
         // extends to (6, 4) and clicks.
         d.Press(d.Centre(6, 4), Qt::RightButton);
         d.Release(d.Centre(6, 4), Qt::RightButton);
         d.Release(d.Centre(6, 4));
     },
     "SelectCell(5,3) MouseDown MouseDown MouseUp MouseMove Click MouseUp",
     {5, 3},
     Range(5, 3, 6, 4)},
    {"MovesWithoutButtonAnywhere",
     [](GridDriver& d, StringGrid& g) {
         // Mouse tracking on all four areas gives a move event everywhere, with no change of
         // selection.
         d.Move(d.Centre(5, 3));
         d.Move(d.Centre(5, 0));
         d.Move(d.Centre(0, 5));
         d.Move(d.Centre(0, 0));
         d.Move(BeyondLastColumn(g));
     },
     "MouseMove MouseMove MouseMove MouseMove MouseMove",
     {1, 1},
     Range(1, 1, 1, 1)},
    {"RefusedPressKeepsTheCurrentCell",
     [](GridDriver& d, StringGrid&) {
         Start(d, 2, 2);
         d.canSelect = false;
         // Refused: nothing moves, yet the press is held, so the release clicks.
         d.Press(d.Centre(5, 3));
         d.Move(d.Centre(7, 4));
         d.Release(d.Centre(7, 4));
     },
     "SelectCell(5,3) MouseDown MouseMove MouseMove Click MouseUp",
     {2, 2},
     Range(2, 2, 2, 2)},
    {"RowCountShrinksBelowCurrentRow",
     [](GridDriver& d, StringGrid& g) {
         Start(d, 5, 9);
         // 5 rows leave data rows 1 to 4, so (5, 9) moves to (5, 4).
         g.SetRowCount(5);
     },
     "SelectCell(5,4)",
     {5, 4},
     Range(5, 4, 5, 4)},
    {"RowsThenColumnsShrink",
     [](GridDriver& d, StringGrid& g) {
         Start(d, 9, 9);
         // (9, 9) goes to (9, 4) on the rows and then to (3, 4) on the columns, with one
         // OnSelectCell each.
         g.SetRowCount(5);
         g.SetColCount(4);
     },
     "SelectCell(9,4) SelectCell(3,4)",
     {3, 4},
     Range(3, 4, 3, 4)},
    {"ShrinkAroundTheCurrentCellClampsTheRange",
     [](GridDriver& d, StringGrid& g) {
         d.Press(d.Centre(2, 2));
         // A release without a move still extends, so the range is (2, 2) to (9, 9). Shrinking
         // clamps it to (2, 2) to (3, 4), and with the current cell unmoved nothing is raised.
         d.Release(d.Centre(9, 9));
         d.log.clear();
         g.SetRowCount(5);
         g.SetColCount(4);
     },
     "",
     {2, 2},
     Range(2, 2, 3, 4)},
    {"RefusedShrinkMovesAnyway",
     [](GridDriver& d, StringGrid& g) {
         Start(d, 5, 9);
         d.canSelect = false;
         // Three rows leave rows 1 and 2; the handler's refusal can't keep row 9.
         g.SetRowCount(3);
     },
     "SelectCell(5,2)",
     {5, 2},
     Range(5, 2, 5, 2)},
};

class StringGridMouseEvents : public StringGridMouse,
                              public testing::WithParamInterface<GridCase> {};

TEST_P(StringGridMouseEvents, RaisesEventsInOrder) {
    CheckCase(GetParam(), driver, grid);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringGridMouseEvents, testing::ValuesIn(kMouseCases),
                         [](const auto& info) { return std::string(info.param.name); });

GridCase KeyCase(const char* name, QPoint start, int key, Qt::KeyboardModifiers modifiers,
                 const char* events, QPoint current) {
    // Key and wheel cases expect a single-cell range at the new current cell.
    return {name,
            [=](GridDriver& d, StringGrid&) {
                Start(d, start.x(), start.y());
                d.Key(key, modifiers);
            },
            events, current, QRect(current, current)};
}

// Each delta is one wheel event over cell (3, 3); Start's click gives the grid the focus that the
// wheel needs.
GridCase WheelCase(const char* name, QPoint start, std::vector<int> deltas, const char* events,
                   QPoint current) {
    return {name,
            [=](GridDriver& d, StringGrid&) {
                Start(d, start.x(), start.y());
                for (int delta : deltas) {
                    d.Wheel(d.Centre(3, 3), delta);
                }
            },
            events, current, QRect(current, current)};
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// All run on the scrolled grid: 20 by 40 data cells, with pages of 5 columns and 10 rows. PageDown
// from row 3 gives 13, PageUp from row 5 clamps -5 to 1, and Ctrl+PageDown with row 1 on top gives
// 1 + 10 - 1 = 10.
const GridCase kNavigationCases[] = {
    KeyCase("Right", {2, 3}, Qt::Key_Right, kNone, "SelectCell(3,3) Click", {3, 3}),
    KeyCase("Down", {2, 3}, Qt::Key_Down, kNone, "SelectCell(2,4) Click", {2, 4}),
    KeyCase("LeftAtFirstColumn", {1, 3}, Qt::Key_Left, kNone, "", {1, 3}),
    KeyCase("UpAtFirstRow", {2, 1}, Qt::Key_Up, kNone, "", {2, 1}),
    KeyCase("PageDown", {2, 3}, Qt::Key_PageDown, kNone, "SelectCell(2,13) Click", {2, 13}),
    KeyCase("PageUpStopsAtFirstRow", {2, 5}, Qt::Key_PageUp, kNone, "SelectCell(2,1) Click",
            {2, 1}),
    KeyCase("Home", {4, 3}, Qt::Key_Home, kNone, "SelectCell(1,3) Click", {1, 3}),
    KeyCase("End", {4, 3}, Qt::Key_End, kNone, "SelectCell(20,3) Click", {20, 3}),
    KeyCase("CtrlHome", {4, 3}, Qt::Key_Home, kCtrl, "SelectCell(1,1) Click", {1, 1}),
    KeyCase("CtrlEnd", {4, 3}, Qt::Key_End, kCtrl, "SelectCell(20,40) Click", {20, 40}),
    KeyCase("CtrlRight", {2, 3}, Qt::Key_Right, kCtrl, "SelectCell(7,3) Click", {7, 3}),
    KeyCase("CtrlLeftStopsAtFirstColumn", {4, 3}, Qt::Key_Left, kCtrl, "SelectCell(1,3) Click",
            {1, 3}),
    KeyCase("CtrlPageDown", {2, 3}, Qt::Key_PageDown, kCtrl, "SelectCell(2,10) Click", {2, 10}),
    KeyCase("CtrlPageUp", {2, 5}, Qt::Key_PageUp, kCtrl, "SelectCell(2,1) Click", {2, 1}),
    KeyCase("CtrlDownOnlyScrolls", {2, 3}, Qt::Key_Down, kCtrl, "", {2, 3}),
    KeyCase("CtrlUpOnlyScrolls", {2, 3}, Qt::Key_Up, kCtrl, "", {2, 3}),
    KeyCase("TabIsNotNavigation", {2, 3}, Qt::Key_Tab, kNone, "", {2, 3}),
    {"PagesCountFromTheScrolledView",
     [](GridDriver& d, StringGrid&) {
         // Ctrl+End leaves rows 31 to 40 as the whole rows on show, so Ctrl+PageUp goes to 31 and
         // PageUp to 31 - 10 = 21.
         d.Key(Qt::Key_End, kCtrl);
         d.Key(Qt::Key_PageUp, kCtrl);
         d.Key(Qt::Key_PageUp);
     },
     "SelectCell(20,40) Click SelectCell(20,31) Click SelectCell(20,21) Click",
     {20, 21},
     Range(20, 21, 20, 21)},
    {"ShiftArrowsExtendFromTheAnchor",
     [](GridDriver& d, StringGrid&) {
         // Shift keeps anchor (2, 3) while the current cell moves to (3, 3) and then to (3, 4).
         Start(d, 2, 3);
         d.Key(Qt::Key_Right, Qt::ShiftModifier);
         d.Key(Qt::Key_Down, Qt::ShiftModifier);
     },
     "SelectCell(3,3) Click SelectCell(3,4) Click",
     {3, 4},
     Range(2, 3, 3, 4)},
    {"PlainArrowCollapsesTheRange",
     [](GridDriver& d, StringGrid&) {
         Start(d, 2, 3);
         d.Key(Qt::Key_Right, Qt::ShiftModifier);
         // A plain arrow moves the anchor too, so the range shrinks to the one cell.
         d.Key(Qt::Key_Right);
     },
     "SelectCell(3,3) Click SelectCell(4,3) Click",
     {4, 3},
     Range(4, 3, 4, 3)},
    {"RefusedKeyMoveStillClicks",
     [](GridDriver& d, StringGrid&) {
         Start(d, 2, 3);
         d.canSelect = false;
         // Refused, the cell stays, but Navigate raises OnClick anyway.
         d.Key(Qt::Key_Right);
     },
     "SelectCell(3,3) Click",
     {2, 3},
     Range(2, 3, 2, 3)},
    WheelCase("WheelDown", {2, 3}, {-120}, "SelectCell(2,4) Click", {2, 4}),
    WheelCase("WheelUp", {2, 3}, {120}, "SelectCell(2,2) Click", {2, 2}),
    WheelCase("WheelUpAtFirstRow", {2, 1}, {120}, "", {2, 1}),
    WheelCase("WheelTwoNotchesAtOnce", {2, 3}, {-240},
              "SelectCell(2,4) Click SelectCell(2,5) Click", {2, 5}),
    WheelCase("WheelHalfNotchesAddUp", {2, 3}, {-60, -30, -30}, "SelectCell(2,4) Click", {2, 4}),
};

class StringGridNavigation : public StringGridScrolled,
                             public testing::WithParamInterface<GridCase> {};

TEST_P(StringGridNavigation, RaisesEventsInOrder) {
    CheckCase(GetParam(), driver, grid);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringGridNavigation, testing::ValuesIn(kNavigationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringGridScrolled, CtrlUpAndDownScrollByOneRow) {
    QScrollBar& bar = *grid.verticalScrollBar();
    // Each Ctrl+Down is one single step of the scroll bar, one row here.
    driver.Key(Qt::Key_Down, kCtrl);
    driver.Key(Qt::Key_Down, kCtrl);
    EXPECT_EQ(bar.value(), 2);
    driver.Key(Qt::Key_Up, kCtrl);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_TRUE(driver.log.isEmpty());
}

TEST_F(StringGridScrolled, DragPastTheBottomScrollsOneRowPerMove) {
    const QPoint below(driver.Centre(2, 3).x(), grid.height() + 30);
    // The first move below the grid reaches row 11, partly shown, and scrolls one row; each
    // further move reaches the next row, and the release one more, 13.
    driver.Press(driver.Centre(2, 3));
    driver.Move(below);
    EXPECT_EQ(grid.Selection(), Range(2, 3, 2, 11));
    EXPECT_EQ(grid.verticalScrollBar()->value(), 1);
    driver.Move(below);
    EXPECT_EQ(grid.Selection(), Range(2, 3, 2, 12));
    EXPECT_EQ(grid.verticalScrollBar()->value(), 2);
    driver.Release(below);
    EXPECT_EQ(grid.Selection(), Range(2, 3, 2, 13));
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(2, 3));
}

TEST_F(StringGridScrolled, WheelWithoutFocusScrollsAndRaisesNothing) {
    // Without the focus the wheel is left to the view, which scrolls.
    grid.clearFocus();
    driver.Wheel(driver.Centre(3, 3), -120);
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(driver.log.isEmpty());
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(1, 1));
}

TEST_F(StringGridScrolled, LockedGridIgnoresMouseWheelAndKeys) {
    // Every kind of input while locked, on the cells, the headers and the wheel, must leave no
    // event, no move and no scrolling.
    grid.setFocus();
    grid.SetLocked(true);
    driver.Click(2, 3);
    driver.Press(driver.Centre(2, 3));
    driver.Move(driver.Centre(4, 5));
    driver.Release(driver.Centre(4, 5));
    driver.Press(driver.Centre(2, 0));
    driver.Release(driver.Centre(2, 0));
    driver.DoubleClickPress(driver.Centre(2, 3));
    driver.Release(driver.Centre(2, 3));
    driver.Press(driver.Centre(3, 3), Qt::RightButton);
    driver.Release(driver.Centre(3, 3), Qt::RightButton);
    driver.Move(driver.Centre(0, 0));
    driver.Wheel(driver.Centre(3, 3), -120);
    driver.Wheel(driver.Centre(3, 0), -120);
    for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
        driver.Key(key);
        driver.Key(key, kCtrl);
    }
    // The log is printed when it isn't empty.
    EXPECT_TRUE(driver.log.isEmpty()) << driver.log.join(' ').toStdString();
    EXPECT_EQ(QPoint(grid.Col(), grid.Row()), QPoint(1, 1));
    EXPECT_EQ(grid.Selection(), Range(1, 1, 1, 1));
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

TEST_F(StringGridScrolled, ScrollBarsWorkLockedOrNotAndRaiseNothing) {
    QScrollBar& bar = *grid.verticalScrollBar();
    // The scroll bars are not watched by the grid's filter, so a click on the bar scrolls by one
    // whether the grid is locked or not.
    const QPoint downArrow(bar.width() / 2, bar.height() - 3);
    for (bool locked : {false, true}) {
        grid.SetLocked(locked);
        const int before = bar.value();
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, downArrow);
        EXPECT_EQ(bar.value(), before + 1) << locked;
    }
    EXPECT_TRUE(driver.log.isEmpty());
}

TEST_F(StringGridMouse, DragCutShortByLockingEndsCleanly) {
    driver.Press(driver.Centre(5, 3));
    // Locking clears the held press: the later move and the release do nothing, and after
    // unlocking the move only reports itself.
    grid.SetLocked(true);
    driver.Move(driver.Centre(7, 4));
    driver.Release(driver.Centre(7, 4));
    grid.SetLocked(false);
    driver.Move(driver.Centre(9, 9));
    EXPECT_EQ(driver.log.join(' ').toStdString(), "SelectCell(5,3) MouseDown MouseMove");
    EXPECT_EQ(grid.Selection(), Range(5, 3, 5, 3));
}

TEST_F(StringGridMouse, ReleaseAfterALockEndsWithoutAClick) {
    driver.Press(driver.Centre(5, 3));
    // Locking and unlocking in between drops the held press, so the release raises only OnMouseUp.
    grid.SetLocked(true);
    grid.SetLocked(false);
    driver.Release(driver.Centre(5, 3));
    EXPECT_EQ(driver.log.join(' ').toStdString(), "SelectCell(5,3) MouseDown MouseUp");
}

TEST_F(StringGridMouse, ReportsButtonModifiersAndPositionFromTheCornerCell) {
    struct Report {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
    };
    std::vector<Report> downs, ups;
    std::vector<QPoint> moves;
    QObject::connect(&grid, &StringGrid::OnMouseDown,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                         downs.push_back({b, m, {x, y}});
                     });
    QObject::connect(&grid, &StringGrid::OnMouseUp,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                         ups.push_back({b, m, {x, y}});
                     });
    QObject::connect(&grid, &StringGrid::OnMouseMove, [&](Qt::KeyboardModifiers, int x, int y) {
        moves.push_back({x, y});
    });
    // The top-left of cell (0, 0), the origin of every reported position.
    const QPoint origin = grid.CellRect(0, 0).topLeft();
    // The corner, the row header, the column header, a data cell off its centre, and empty space
    // below the rows.
    const QPoint points[] = {origin + QPoint(3, 4), driver.Centre(0, 3), driver.Centre(4, 0),
                             driver.Centre(4, 3) + QPoint(5, 2), BelowLastRow(grid)};
    for (const QPoint& at : points) {
        downs.clear();
        ups.clear();
        moves.clear();
        // A right press selects nothing, so each time the handlers see one down, one move and one
        // up, with the modifiers as sent.
        driver.Press(at, Qt::RightButton, Qt::ControlModifier);
        driver.Move(OutsideGrid(grid));
        driver.Release(OutsideGrid(grid), Qt::RightButton, Qt::ShiftModifier);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].button, Qt::RightButton);
        EXPECT_EQ(downs[0].modifiers, Qt::ControlModifier);
        EXPECT_EQ(downs[0].at, at - origin);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0], OutsideGrid(grid) - origin);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0].button, Qt::RightButton);
        EXPECT_EQ(ups[0].modifiers, Qt::ShiftModifier);
        EXPECT_EQ(ups[0].at, OutsideGrid(grid) - origin);
    }
}

TEST_F(StringGridMouse, ShowsTheRangeAndCurrentCellThroughTheSelectionModel) {
    driver.Press(driver.Centre(2, 2));
    // The range (2, 2) to (4, 5) is 3 columns by 4 rows, 12 indexes; grid cell (2, 2) is model
    // index (1, 1).
    driver.Release(driver.Centre(4, 5));
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 12);
    for (const QModelIndex& index : selected) {
        EXPECT_TRUE(Range(2, 2, 4, 5).contains(index.column() + 1, index.row() + 1));
    }
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 1));
}

} // namespace
