#include "ui/testing/window_fixture.h"
#include "ui/testing/window_reach.h"
#include "ui/window/run_progress.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

// However narrow the window, a long run's "Стоп" and "К итогу" stay where the mouse can reach
// them, and the texts of the result panel and of the progress area stay whole. Found by the
// monkey test: at first the progress area kept its designed place, and a window some 30 pixels
// narrower than designed cut both buttons off; later, that the progress area slid over the
// colour count and cut its own texts short.
class WindowNarrow : public WindowFixture, public testing::WithParamInterface<int> {
protected:
    // Clicks whatever lies under the button's centre, as the mouse would.
    void ClickWhereShown(const char* name, const QString& status) {
        auto* button = window->RunProgress1->findChild<QPushButton*>(name);
        const QPoint centre = button->mapTo(window.get(), button->rect().center());
        QWidget* under = window->childAt(centre);
        ASSERT_EQ(under, button) << name << " in a window " << window->width() << " wide";
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), centre));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Label2->text() == status; }, 5000));
    }

    void ExpectTextsWhole(const std::string& when) {
        QApplication::processEvents();
        LayOutWindow();
        const std::string where = when + " in a window " + std::to_string(window->width()) + "x" +
                                  std::to_string(window->height());
        EXPECT_EQ(AnyTextCut(*window), "") << where;
    }
};

// Narrowed before the run, and during it.
TEST_P(WindowNarrow, RunButtonsStayWithinReach) {
    const QSize designed = window->size();
    window->resize(GetParam(), designed.height());
    ExpectTextsWhole("before a run");
    StartLongRun();
    ExpectTextsWhole("during a run");
    ClickWhereShown("StopButton", "Остановлено");
    ExpectTextsWhole("after a run");
    window->resize(designed);
    StartLongRun();
    window->resize(GetParam(), designed.height());
    ExpectTextsWhole("narrowed during a run");
    ClickWhereShown("FinishButton", "Готово!");
}

// Narrowed during a run past where the progress area fits beside the labels, the window makes
// room for it under them within the resize itself, before any other event is handled.
TEST_P(WindowNarrow, MakesRoomWithinTheResize) {
    StartLongRun();
    QApplication::processEvents();
    const int height = window->minimumSizeHint().height();
    window->resize(GetParam(), height);
    ASSERT_EQ(window->width(), std::max(GetParam(), window->minimumWidth()));
    for (const LabelTexts& label : LabelsToRead(*window)) {
        EXPECT_EQ(TextCut(*label.Label), "") << "in a window " << window->width();
    }
    for (const QPushButton* button : window->RunProgress1->findChildren<QPushButton*>()) {
        EXPECT_EQ(OutOfWindow(*button), "") << "in a window " << window->width();
    }
}

// As designed, a little narrower, where the progress area no longer fits beside the labels, half
// as wide, and as narrow as the window goes.
INSTANTIATE_TEST_SUITE_P(Widths, WindowNarrow, testing::Values(905, 850, 700, 600, 450, 0));

// At the designed size the progress area takes its designed place, beside the labels, which keep
// theirs, and the result panel its height.
using WindowDesigned = WindowFixture;

TEST_F(WindowDesigned, ProgressTakesItsPlaceBesideTheLabels) {
    StartLongRun();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(905, 722));
    EXPECT_EQ(window->RunProgress1->geometry(), QRect(185, 8, 495, 55));
    EXPECT_EQ(window->Panel1->geometry(), QRect(2, 18, 692, 71));
    EXPECT_EQ(window->Label3->pos(), QPoint(11, 15));
    EXPECT_EQ(window->Label2->pos(), QPoint(11, 40));
}

// A text longer than the room kept for it takes the room it needs: at the least width that holds
// the progress area beside the labels, a count of twelve digits takes it under them.
TEST_F(WindowDesigned, ALongerCountTakesTheProgressUnderTheLabels) {
    StartLongRun();
    LayOutWindow();
    const int beside = window->RunProgress1->RowsWidth();
    window->resize(window->width() - window->RunProgress1->width() + beside, window->height());
    LayOutWindow();
    ASSERT_EQ(window->RunProgress1->geometry(), QRect(185, 8, beside, 55));
    auto* found = window->RunProgress1->findChild<QLabel*>("RunFoundLabel");
    found->setText("Найдено раскрасок: 999999999999");
    LayOutWindow();
    EXPECT_GT(window->RunProgress1->y(), window->Label2->geometry().bottom());
    EXPECT_EQ(TextCut(*found), "");
}

} // namespace
