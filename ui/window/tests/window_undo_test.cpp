// Undo and redo through their keys, of every change the user makes to the grid and the count,
// with Ok as the change itself leaves it.
#include "core/model/map_model.h"
#include "ui/testing/grid_driver.h"
#include "ui/testing/window_fixture.h"

#include <QTest>
#include <QToolButton>

namespace {

class WindowUndo : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        driver = std::make_unique<GridDriver>(*window->StringGrid1);
    }

    // A key as the user presses it, to whatever has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window.get(), key, modifiers);
    }
    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    void RedoByShiftZ() { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void RedoByY() { Press(Qt::Key_Y, Qt::ControlModifier); }

    void Refresh() {
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        ASSERT_TRUE(window->Button1->isEnabled());
    }

    QString Cell(int c, int r) const { return window->StringGrid1->Cells(c, r); }
    bool OkEnabled() const { return window->Button1->isEnabled(); }

    void ToggleErasing() {
        QTest::mouseClick(window->CheckBox1, Qt::LeftButton, {},
                          QPoint(6, window->CheckBox1->height() / 2));
    }

    std::unique_ptr<GridDriver> driver;
};

TEST_F(WindowUndo, AClickedMarkGoesAndComesBackAsAClickLeavesOk) {
    ASSERT_EQ(Cell(5, 3), "");
    driver->Click(5, 3);
    ASSERT_EQ(Cell(5, 3), "1");
    Refresh();

    Undo();
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_FALSE(OkEnabled());
    Refresh();
    RedoByShiftZ();
    EXPECT_EQ(Cell(5, 3), "1");
    EXPECT_FALSE(OkEnabled());
    Refresh();
    Undo();
    EXPECT_EQ(Cell(5, 3), "");
    Refresh();
    RedoByY();
    EXPECT_EQ(Cell(5, 3), "1");
    EXPECT_FALSE(OkEnabled());
}

TEST_F(WindowUndo, AnErasureComesBack) {
    ASSERT_EQ(Cell(2, 1), "1");
    ToggleErasing();
    driver->Click(2, 1);
    ASSERT_EQ(Cell(2, 1), "");
    Refresh();
    Undo();
    EXPECT_EQ(Cell(2, 1), "1");
    EXPECT_FALSE(OkEnabled());
    RedoByY();
    EXPECT_EQ(Cell(2, 1), "");
}

// The undo does not refresh: the model keeps what the last refresh gave it.
TEST_F(WindowUndo, LeavesTheModelToTheRefresh) {
    driver->Click(5, 3);
    Refresh();
    ASSERT_EQ(Adjacency[5][3], 1);
    Undo();
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(Adjacency[5][3], 1);
    Refresh();
    EXPECT_EQ(Adjacency[5][3], 0);
}

// A right-button drag writes the remembered cell, here the corner, without a click: Ok stays as
// it was, undone and redone too.
TEST_F(WindowUndo, ADragWithoutAClickLeavesOkAsItWas) {
    Refresh();
    driver->Press(driver->Centre(6, 6), Qt::RightButton);
    driver->Move(driver->Centre(8, 7));
    driver->Release(driver->Centre(8, 7), Qt::RightButton);
    ASSERT_EQ(Cell(0, 0), "1");
    ASSERT_TRUE(OkEnabled());
    Undo();
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_TRUE(OkEnabled());
    RedoByShiftZ();
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_TRUE(OkEnabled());
}

// Everything written from the press to the release is one step: here two cells, the remembered
// one moved by a key while the right button is held.
TEST_F(WindowUndo, OnePressToReleaseIsOneStep) {
    driver->Click(5, 3);
    Refresh();
    ToggleErasing();
    driver->Click(5, 3);
    ToggleErasing();
    driver->Press(driver->Centre(9, 9), Qt::RightButton);
    driver->Move(driver->Centre(9, 8));
    driver->Key(Qt::Key_Right);
    driver->Move(driver->Centre(9, 7));
    driver->Release(driver->Centre(9, 7), Qt::RightButton);
    ASSERT_EQ(Cell(5, 3), "1");
    ASSERT_EQ(Cell(6, 3), "1");

    Undo();
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(Cell(6, 3), "");
    Undo();
    EXPECT_EQ(Cell(5, 3), "1");
    RedoByY();
    RedoByY();
    EXPECT_EQ(Cell(5, 3), "1");
    EXPECT_EQ(Cell(6, 3), "1");
}

// Writing what a cell holds already changes nothing, so there is nothing to undo: Ctrl+Z undoes
// the change before.
TEST_F(WindowUndo, AWriteThatChangesNothingIsNoStep) {
    driver->Click(5, 3);
    const int steps = window->History().count();
    driver->Click(5, 3);
    driver->Click(2, 1);
    EXPECT_EQ(window->History().count(), steps);
    Undo();
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(Cell(2, 1), "1");
}

// Each step of the count, by key or arrow, is a step back, and takes the count's own handler:
// both grids resized, Ok disabled. The map as the window opened is the first step.
TEST_F(WindowUndo, EachStepOfTheCountGoesBackByItself) {
    QTest::mouseClick(window->Edit1, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), window->Edit1);
    QTest::keyClick(window->Edit1, Qt::Key_Up);
    QTest::mouseClick(window->UpDown1->findChild<QToolButton*>("Up"), Qt::LeftButton);
    ASSERT_EQ(VertexCount, 35);
    Refresh();

    Undo();
    EXPECT_EQ(VertexCount, 34);
    EXPECT_EQ(window->Edit1->text(), "34");
    EXPECT_EQ(window->UpDown1->Position(), 34);
    EXPECT_EQ(window->StringGrid1->ColCount(), 35);
    EXPECT_EQ(window->StringGrid2->ColCount(), 35);
    EXPECT_FALSE(OkEnabled());
    Undo();
    EXPECT_EQ(VertexCount, 33);
    Undo();
    EXPECT_EQ(VertexCount, 33);
    EXPECT_EQ(Cell(2, 1), "1");

    Refresh();
    RedoByShiftZ();
    EXPECT_EQ(VertexCount, 34);
    EXPECT_FALSE(OkEnabled());
    RedoByY();
    EXPECT_EQ(VertexCount, 35);
    EXPECT_EQ(window->StringGrid1->Cells(0, 35), "35");
    RedoByY();
    EXPECT_EQ(VertexCount, 35);
}

// Marks and count steps go back in the order they were made, and a change after an undo leaves
// nothing to redo.
TEST_F(WindowUndo, StepsGoBackInTheirOrder) {
    driver->Click(5, 3);
    SetCount(30);
    driver->Click(4, 2);
    Undo();
    EXPECT_EQ(Cell(4, 2), "");
    EXPECT_EQ(VertexCount, 30);
    for (int i = 0; i < 3; ++i) {
        Undo();
    }
    EXPECT_EQ(VertexCount, 33);
    EXPECT_EQ(Cell(5, 3), "1");
    Undo();
    EXPECT_EQ(Cell(5, 3), "");

    driver->Click(7, 1);
    RedoByY();
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(VertexCount, 33);
}

// Nothing changes the grid or the count while a long run has them locked.
TEST_F(WindowUndo, NothingGoesBackDuringALongRun) {
    StartLongRun();
    const int steps = window->History().index();
    Undo();
    EXPECT_EQ(VertexCount, 40);
    EXPECT_EQ(window->History().index(), steps);
    QTest::mouseClick(window->RunProgress1->findChild<QPushButton*>("StopButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Label2->text() == "Остановлено"; }, 10000));
    Undo();
    EXPECT_EQ(VertexCount, 39);
}

} // namespace
