/*
 * Tests of the map-colouring window as the fixture opens it. They check that no warnings were
 * collected, and that the built-in map is in both the model and the adjacency grid. They also
 * check the sizes, captions, fonts and places of the controls, how the navigation box behaves in a
 * low window, the splitter drag, and which button Enter or the access key presses. Each test reads
 * the window's state and drives it only through events, focus and its public controls.
 */
#include "core/model/map_model.h"
#include "ui/testing/window_fixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

using WindowStartUp = WindowFixture;

TEST_F(WindowStartUp, AttachesEveryHandlerByName) {
    // Any warning the fixture collected fails the test, and all of them are printed, one per line.
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join('\n').toStdString();
}

TEST_F(WindowStartUp, HoldsTheBuiltInMapInModelAndGrid) {
    EXPECT_EQ(VertexCount, 33);
    // The model holds 34 rows for 33 regions: regions are counted from 1, matching the grid, whose
    // row and column 0 hold labels.
    ASSERT_EQ(Adjacency.size(), 34u);
    int marks = 0;
    for (int c = 1; c <= 33; ++c) {
        for (int r = 1; r <= 33; ++r) {
            const QString cell = window->StringGrid1->Cells(c, r);
            // A cell shows "1" exactly where the model holds 1; any other value, 0 included, must
            // leave the cell empty.
            EXPECT_EQ(cell, Adjacency[c][r] == 1 ? "1" : "") << "cell (" << c << ", " << r << ")";
            marks += cell == "1";
        }
    }
    // The 146 marks cover the whole grid. The checks below show the border between regions 1 and 2
    // marked in both its cells, and an empty diagonal cell at (1, 1).
    EXPECT_EQ(marks, 146);
    EXPECT_EQ(window->StringGrid1->Cells(2, 1), "1");
    EXPECT_EQ(window->StringGrid1->Cells(1, 2), "1");
    EXPECT_EQ(window->StringGrid1->Cells(1, 1), "");
    EXPECT_EQ(window->StringGrid1->Cells(3, 1), "");
    QList<int> row20;
    for (int c = 1; c <= 33; ++c) {
        if (window->StringGrid1->Cells(c, 20) == "1") {
            row20.append(c);
        }
    }
    // Row 20 lists region 20's marked neighbours in column order: nine of them.
    EXPECT_EQ(row20, (QList<int>{13, 14, 19, 21, 23, 24, 25, 26, 29}));
}

TEST_F(WindowStartUp, SizesAndLabelsBothGridsFor33Regions) {
    StringGrid* grid = window->StringGrid1;
    // 34 is one header line plus the 33 regions, in both directions.
    EXPECT_EQ(grid->ColCount(), 34);
    EXPECT_EQ(grid->RowCount(), 34);
    for (int i = 1; i <= 33; ++i) {
        EXPECT_EQ(grid->Cells(0, i), QString::number(i));
        EXPECT_EQ(grid->Cells(i, 0), QString::number(i));
        EXPECT_EQ(window->StringGrid2->Cells(i, 0), QString::number(i));
        // Only the header row of the second grid is filled at start-up; the colour row stays
        // empty.
        EXPECT_EQ(window->StringGrid2->Cells(i, 1), "");
    }
    EXPECT_EQ(window->StringGrid2->ColCount(), 34);
    EXPECT_EQ(window->StringGrid2->RowCount(), 2);
    EXPECT_EQ(window->StringGrid2->Cells(0, 0), "Вершины");
    EXPECT_EQ(window->StringGrid2->Cells(0, 1), "Краски");
    EXPECT_EQ(window->StringGrid2->ColWidth(0), 100);
    EXPECT_EQ(window->StringGrid2->ColWidth(1), 25);
    EXPECT_EQ(grid->ColWidth(1), 20);
}

TEST_F(WindowStartUp, ShowsItsTextsWithOkEnabledAndFocused) {
    EXPECT_EQ(window->windowTitle(), "Задача о раскраске карты");
    EXPECT_EQ(window->Label3->text(), "Количество цветов: ");
    EXPECT_EQ(window->Label2->text(), "");
    EXPECT_EQ(window->Label1->text(), "Количество вершин:");
    EXPECT_EQ(window->Button2->text(), "Обновить таблицы");
    EXPECT_EQ(window->CheckBox1->text(), "Стирать");
    // The "&" makes O the access key of Button1, which the key test below relies on.
    EXPECT_EQ(window->Button1->text(), "&Ok");
    EXPECT_EQ(window->Edit1->text(), "33");
    EXPECT_EQ(window->UpDown1->Position(), 33);
    EXPECT_FALSE(window->CheckBox1->isChecked());
    EXPECT_TRUE(window->Button1->isEnabled());
    // Ok starts with the focus, so a first Enter presses it.
    EXPECT_EQ(QApplication::focusWidget(), window->Button1);
}

TEST_F(WindowStartUp, PlacesControlsWhereTheDescriptionSays) {
    struct Placement {
        const char* Name;
        QRect Geometry;
    };
    // Each place is relative to its own parent. For example, Splitter1 at y 361 sits right under
    // GroupBox2's 361 rows, and the lower boxes start at 361 + 16 = 377. Their height of 345 then
    // reaches the window's 722, and GroupBox3 starts at x 209, where GroupBox1 ends.
    const Placement placements[] = {
        {"GroupBox2", {0, 0, 905, 361}},     {"StringGrid1", {2, 18, 901, 341}},
        {"Splitter1", {0, 361, 905, 16}},    {"GroupBox1", {0, 377, 209, 345}},
        {"Label1", {12, 24, 133, 16}},       {"Edit1", {149, 24, 33, 24}},
        {"UpDown1", {182, 24, 15, 24}},      {"Button2", {12, 64, 185, 25}},
        {"CheckBox1", {16, 104, 177, 17}},   {"Button1", {13, 148, 185, 25}},
        {"GroupBox3", {209, 377, 696, 345}}, {"Panel1", {2, 18, 692, 71}},
        {"Label3", {11, 15, 154, 16}},       {"StringGrid2", {2, 89, 692, 254}},
    };
    EXPECT_EQ(window->size(), QSize(905, 722));
    for (const Placement& placement : placements) {
        // findChild searches the whole tree by object name, so a control nested in a panel is
        // found too.
        auto* control = window->findChild<QWidget*>(placement.Name);
        ASSERT_NE(control, nullptr) << placement.Name;
        EXPECT_EQ(control->geometry(), placement.Geometry) << placement.Name;
    }
}

// A window lower than designed takes the room from the gaps between the rows of "Навигация",
// whose controls keep their order, sizes and columns, and stay apart and inside the box; given
// the height back, every one is where the description puts it.
TEST_F(WindowStartUp, NavigationClosesUpWhenLowAndOpensAgain) {
    // Only direct children are taken, and the same list is used before and after the resize, so
    // index i names the same control throughout.
    const QList<QWidget*> controls =
        window->GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QRect> designed;
    int lowest = 0;
    for (const QWidget* control : controls) {
        designed.append(control->geometry());
        lowest = std::max(lowest, control->geometry().bottom());
    }
    const QSize size = window->size();
    // Qt keeps a window at least at its minimum size, so a height of 1 leaves it as low as its
    // layout allows; processEvents lets the layout run.
    window->resize(size.width(), 1);
    QApplication::processEvents();
    // Lower than the lowest control was placed.
    ASSERT_LT(window->GroupBox1->height(), lowest);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const std::string name = controls[i]->objectName().toStdString();
        const QRect place = controls[i]->geometry();
        EXPECT_TRUE(window->GroupBox1->rect().contains(place)) << name;
        EXPECT_EQ(place.x(), designed[i].x()) << name;
        EXPECT_EQ(place.size(), designed[i].size()) << name;
        for (qsizetype j = 0; j < controls.size(); ++j) {
            // For each pair placed one above the other, the upper control must still end above the
            // lower one's top: rows may close up, but never overlap or swap.
            if (designed[i].bottom() < designed[j].top()) {
                EXPECT_LT(place.bottom(), controls[j]->geometry().top())
                    << name << " and " << controls[j]->objectName().toStdString();
            }
        }
    }
    // Restoring the original size must restore every designed geometry exactly.
    window->resize(size);
    QApplication::processEvents();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->geometry(), designed[i]) << controls[i]->objectName().toStdString();
    }
}

TEST_F(WindowStartUp, UsesTheDescribedFonts) {
    EXPECT_EQ(window->font().pixelSize(), 13);
    for (QWidget* bold : std::initializer_list<QWidget*>{
             window->GroupBox1, window->GroupBox2, window->GroupBox3, window->Edit1,
             window->StringGrid1, window->StringGrid2, window->Label3, window->Label2}) {
        EXPECT_TRUE(bold->font().bold()) << bold->objectName().toStdString();
        EXPECT_EQ(bold->font().pixelSize(), 13) << bold->objectName().toStdString();
    }
    for (QWidget* regular : std::initializer_list<QWidget*>{window->Label1, window->Button1,
                                                            window->Button2, window->CheckBox1}) {
        EXPECT_FALSE(regular->font().bold()) << regular->objectName().toStdString();
    }
    // Label2 is drawn in red.
    EXPECT_EQ(window->Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Dragging the bar under the adjacency grid resizes it on release; 30 pixels or less collapse it.
TEST_F(WindowStartUp, SplitterResizesTheGridOnRelease) {
    QWidget* bar = window->Splitter1;
    // The bar is gripped at its centre, so dy alone decides the new height.
    const QPoint grip(bar->width() / 2, bar->height() / 2);
    const auto drag = [&](int dy) {
        const int before = window->GroupBox2->height();
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        // The move is built by hand so that it carries the held left button; the height must not
        // change until the release.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(0, dy)),
                         QPointF(bar->mapToGlobal(grip + QPoint(0, dy))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        EXPECT_EQ(window->GroupBox2->height(), before) << "before the release";
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, dy));
        QApplication::processEvents();
    };

    // 361 - 100 = 261: the box shrinks, and the splitter follows to y 261.
    drag(-100);
    EXPECT_EQ(window->GroupBox2->height(), 261);
    EXPECT_EQ(window->Splitter1->y(), 261);
    // 261 - 230 = 31, one pixel above the collapse limit, so the box keeps that height.
    drag(-230);
    EXPECT_EQ(window->GroupBox2->height(), 31);
    // 31 - 1 = 30, which is 30 or less, so the box collapses to 0.
    drag(-1);
    EXPECT_EQ(window->GroupBox2->height(), 0);
    // From 0, a drag of 200 gives exactly 200.
    drag(200);
    EXPECT_EQ(window->GroupBox2->height(), 200);
    // Dragged down as far as it goes, the grid takes all but what "Навигация" needs: the window
    // keeps its size and every control below stays whole.
    drag(1000);
    // The box grows past its designed 361.
    EXPECT_GT(window->GroupBox2->height(), 361);
    EXPECT_EQ(window->size(), QSize(905, 722));
    // findChildren searches recursively here. Each control's rectangle is mapped into window
    // coordinates and must fit inside the window.
    for (const QWidget* control : window->GroupBox1->findChildren<QWidget*>()) {
        EXPECT_TRUE(
            window->rect().contains(QRect(control->mapTo(window.get(), QPoint()), control->size())))
            << control->objectName().toStdString();
    }
}

// Enter presses the focused button, else the default one; the access key O presses Ok with
// Alt anywhere, and alone where no text is typed.
TEST_F(WindowStartUp, DialogKeysPressTheRightButton) {
    struct KeyCase {
        QWidget* Focus;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int OkClicks;
        int RefreshClicks;
    };
    // On a button, Enter presses that button; elsewhere it presses Ok. O alone is typed as text in
    // Edit1 and clicks nothing, but it presses Ok elsewhere. Alt+O presses Ok everywhere.
    const KeyCase cases[] = {
        {window->Button1, Qt::Key_Return, Qt::NoModifier, 1, 0},
        {window->Button2, Qt::Key_Return, Qt::NoModifier, 0, 1},
        {window->CheckBox1, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {window->StringGrid1, Qt::Key_Return, Qt::NoModifier, 1, 0},
        {window->Edit1, Qt::Key_Return, Qt::NoModifier, 1, 0},
        {window->StringGrid1, Qt::Key_O, Qt::NoModifier, 1, 0},
        {window->CheckBox1, Qt::Key_O, Qt::NoModifier, 1, 0},
        {window->Button2, Qt::Key_O, Qt::NoModifier, 1, 0},
        {window->Edit1, Qt::Key_O, Qt::NoModifier, 0, 0},
        {window->Edit1, Qt::Key_O, Qt::AltModifier, 1, 0},
        {window->StringGrid1, Qt::Key_O, Qt::AltModifier, 1, 0},
        {window->Button2, Qt::Key_O, Qt::AltModifier, 1, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Focus->objectName().toStdString() + " key " + std::to_string(c.Key));
        // Clicking the refresh button enables Ok again before each case. The spies are made after
        // that click, so it is not counted.
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        // The focus is set after the click, which may have moved it.
        c.Focus->setFocus();
        QSignalSpy ok(window->Button1, &QPushButton::clicked);
        QSignalSpy refresh(window->Button2, &QPushButton::clicked);
        QTest::keyClick(c.Focus, c.Key, c.Modifiers);
        WaitForAccessKeyPresses();
        EXPECT_EQ(ok.count(), c.OkClicks);
        EXPECT_EQ(refresh.count(), c.RefreshClicks);
    }

    window->StringGrid1->setFocus();
    // Moving the grid's selection by key disables Ok, as the assertion checks.
    QTest::keyClick(window->StringGrid1, Qt::Key_Right);
    ASSERT_FALSE(window->Button1->isEnabled());
    QSignalSpy ok(window->Button1, &QPushButton::clicked);
    QTest::keyClick(window->StringGrid1, Qt::Key_Return);
    QTest::keyClick(window->StringGrid1, Qt::Key_O, Qt::AltModifier);
    WaitForAccessKeyPresses();
    // With Ok disabled, neither Enter nor Alt+O may click it.
    EXPECT_EQ(ok.count(), 0);
}

} // namespace
