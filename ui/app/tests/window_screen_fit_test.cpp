// The window as the program's entry starts it, on the one screen the test's environment gives:
// the offscreen platform's screen of SCREEN_SIZE device pixels, at QT_SCALE_FACTOR.
#include "ui/app/screen_fit.h"
#include "ui/testing/window_fixture.h"
#include "ui/testing/window_reach.h"

#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace {

class WindowOnScreen : public WindowFixture {
protected:
    void BeforeShow() override { FitToScreen(*window); }

    // Every control that must stay usable, and every text of the result panel whole, with the
    // longest texts it may show, checked where the window is now.
    void ExpectAllWithinReach(const std::string& when) {
        QApplication::processEvents();
        LayOutWindow();
        const std::string where = when + ", window " + std::to_string(window->width()) + "x" +
                                  std::to_string(window->height());
        for (const QWidget* control : ControlsToReach(*window)) {
            EXPECT_EQ(OutOfReach(*control), "") << where;
        }
        EXPECT_EQ(AnyTextCut(*window), "") << where;
    }

    // Dragged down as far as it goes, the bar under the adjacency grid brings the grid back.
    void ExpectGridBroughtBack(const std::string& when) {
        QApplication::processEvents();
        DragSplitter(window->height());
        QApplication::processEvents();
        LayOutWindow();
        EXPECT_GT(window->GroupBox2->height(), window->Splitter1->MinSize())
            << when << ", window " << window->width() << "x" << window->height();
    }
};

TEST_F(WindowOnScreen, RunsOnTheScreenItWasGiven) {
    const QString size = qEnvironmentVariable("SCREEN_SIZE");
    ASSERT_FALSE(size.isEmpty()) << "SCREEN_SIZE is not set";
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    const QSize device(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt());
    EXPECT_EQ(window->screen()->geometry().size(), (QSizeF(device) / scale).toSize());
    EXPECT_DOUBLE_EQ(window->devicePixelRatio(), scale);
}

TEST_F(WindowOnScreen, StartsWithEveryControlWithinReach) {
    ExpectAllWithinReach("at start");
    StartLongRun();
    ASSERT_TRUE(window->RunProgress1->isVisible());
    ExpectAllWithinReach("during a long run");
}

// However small the screen made the window, the adjacency grid comes back, collapsed or not,
// with room for everything below it.
TEST_F(WindowOnScreen, BringsTheAdjacencyGridBack) {
    ExpectGridBroughtBack("at start");
    ExpectAllWithinReach("with the grid brought back");
    DragSplitter(-window->GroupBox2->height());
    ASSERT_EQ(window->GroupBox2->height(), 0);
    ExpectGridBroughtBack("collapsed");
    StartLongRun();
    ExpectAllWithinReach("with the grid brought back, during a long run");
}

// Where the designed window and its frame fit the screen, nothing of it moves.
TEST_F(WindowOnScreen, KeepsItsDesignedPlaceWhereItFits) {
    const QRect designed(265, 201, 905, 722);
    const QRect available = window->screen()->availableGeometry();
    if (available.contains(QRect(designed.topLeft(), designed.size() + QSize(8, 27)))) {
        EXPECT_EQ(window->pos(), designed.topLeft());
        EXPECT_EQ(window->size(), designed.size());
        EXPECT_EQ(window->GroupBox2->height(), 361);
        EXPECT_EQ(window->Button1->geometry(), QRect(13, 148, 185, 25));
    } else {
        EXPECT_LE(window->width(), designed.width());
        EXPECT_LE(window->height(), designed.height());
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << "frame " << window->frameGeometry().width() << "x"
            << window->frameGeometry().height();
    }
}

// Dragged or asked as small as it goes, with the adjacency grid as designed and collapsed, the
// window gives up the grids' room and never a control's.
TEST_F(WindowOnScreen, SmallestWindowCutsNoControl) {
    window->resize(1, 1);
    ExpectAllWithinReach("smallest");
    DragSplitter(-window->GroupBox2->height());
    ASSERT_EQ(window->GroupBox2->height(), 0);
    window->resize(1, 1);
    ExpectAllWithinReach("smallest, adjacency grid collapsed");
    StartLongRun();
    ASSERT_TRUE(window->RunProgress1->isVisible());
    window->resize(1, 1);
    ExpectAllWithinReach("smallest, during a long run");
}

} // namespace
