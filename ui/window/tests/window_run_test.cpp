#include "core/files/tests/map_file_cases.h"
#include "core/model/map_model.h"
#include "core/search/reference/reference_search.h"
#include "core/search/report_store.h"
#include "core/search/time_left.h"
#include "ui/testing/window_fixture.h"
#include "ui/window/run_progress.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

class WindowRun : public WindowFixture {
protected:
    QStringList ResultRow(int n) const {
        QStringList row;
        for (int c = 1; c <= n; ++c) {
            row.append(window->StringGrid2->Cells(c, 1));
        }
        return row;
    }

    static QStringList Texts(const std::vector<int>& colours) {
        QStringList texts;
        for (int colour : colours) {
            texts.append(QString::number(colour));
        }
        return texts;
    }

    QPushButton* ProgressButton(const char* name) const {
        return window->RunProgress1->findChild<QPushButton*>(name);
    }

    bool WaitForStatus(const QString& status, int milliseconds = 5000) {
        return QTest::qWaitFor([&] { return window->Label2->text() == status; }, milliseconds);
    }
};

// The last colouring of the model, by the literal recursive search.
ReportStore ReferenceResult() {
    static ReportStore last;
    last.Reset(VertexCount);
    OnColouringReport = [](const ColouringReport& report) { last.Apply(report); };
    SetUpRun();
    ReferenceColourVertex(1);
    OnColouringReport = nullptr;
    return last;
}

// With the single border 1-2, the search ends on region 1 in colour 1 and every other in 2.
QStringList SingleBorderLastRow(int n) {
    QStringList row{"1"};
    for (int c = 2; c <= n; ++c) {
        row.append("2");
    }
    return row;
}

const std::vector<int> BuiltInLastColouring = {1, 2, 1, 2, 1, 2, 1, 3, 1, 3, 4, 3, 4, 3, 4, 4, 2,
                                               1, 2, 1, 2, 4, 4, 4, 3, 3, 3, 1, 2, 2, 4, 3, 2};

TEST_F(WindowRun, OkOnTheBuiltInMapShowsTheLastColouringAtOnce) {
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    EXPECT_EQ(window->Label2->text(), "Готово!");
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 4");
    EXPECT_EQ(ResultRow(33), Texts(BuiltInLastColouring));
    EXPECT_FALSE(window->RunProgress1->isVisible());
    EXPECT_TRUE(window->Button1->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 4");
    EXPECT_EQ(ResultRow(33), Texts(BuiltInLastColouring));
}

TEST_F(WindowRun, OneRegionGetsColourOne) {
    DrawMap(1, {});
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 1");
    EXPECT_EQ(window->StringGrid2->Cells(1, 1), "1");
    EXPECT_EQ(window->Label2->text(), "Готово!");
}

TEST_F(WindowRun, LaterEditsLeaveTheResultAndANewRunRewritesOnlyItsColumns) {
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    SetCount(10);
    QTest::mouseClick(window->Button2, Qt::LeftButton);

    EXPECT_EQ(window->Label2->text(), "Готово!");
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 4");
    EXPECT_EQ(window->StringGrid2->ColCount(), 11);
    EXPECT_EQ(window->StringGrid2->Cells(33, 1), "2");

    const ReportStore expected = ReferenceResult();
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(window->Label3->text(),
              "Количество цветов: " + QString::number(expected.ColourCount));
    EXPECT_EQ(ResultRow(10), Texts({expected.Colours.begin() + 1, expected.Colours.end()}));
    EXPECT_EQ(window->StringGrid2->Cells(33, 1), "2");
    EXPECT_EQ(window->StringGrid2->Cells(14, 1), "3");
}

TEST_F(WindowRun, LongRunKeepsTheWindowResponsiveAndShowsProgress) {
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    StartLongRun();
    EXPECT_EQ(window->Label2->text(), "Идет анализ...");
    for (QWidget* control : std::initializer_list<QWidget*>{window->Edit1, window->UpDown1,
                                                            window->Button2, window->Button1}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(window->StringGrid1->Locked());

    // The event loop goes on while the run does.
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, 5000));
    EXPECT_EQ(window->Label2->text(), "Идет анализ...");
    EXPECT_TRUE(window->RunProgress1->isVisible());
}

// What the first paint of the progress area shows: the run as it stands when the area appears,
// not nothing, nor its first colouring.
TEST_F(WindowRun, ProgressShowsTheRunAsItStandsFromItsFirstPaint) {
    StartLongRun();
    auto* found = window->RunProgress1->findChild<QLabel*>("RunFoundLabel");
    const QString prefix = "Найдено раскрасок: ";
    ASSERT_TRUE(found->text().startsWith(prefix));
    EXPECT_GT(found->text().mid(prefix.size()).toULongLong(), 1u);
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 2");
    EXPECT_EQ(ResultRow(2), (QStringList{"1", "2"}));
}

// The run's whole size is known: 2^38 colourings, found at an even pace. So the time it still
// takes follows from the pace the test sees, and the estimate shown must say about as much.
TEST_F(WindowRun, ProgressTellsAboutHowLongTheRunStillTakes) {
    StartLongRun();
    auto* found = window->RunProgress1->findChild<QLabel*>("RunFoundLabel");
    auto* left = window->RunProgress1->findChild<QLabel*>("RunTimeLeftLabel");
    const auto foundSoFar = [&] { return found->text().split(' ').last().toDouble(); };
    EXPECT_EQ(left->text(), "");
    QElapsedTimer clock;
    clock.start();
    const double foundAtStart = foundSoFar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !left->text().isEmpty(); }, 60000));
    const double pace = (foundSoFar() - foundAtStart) / (clock.nsecsElapsed() / 1e9);
    ASSERT_GT(pace, 0);
    const double expected = (std::exp2(38) - foundSoFar()) / pace;
    QStringList fitting;
    for (double seconds = expected / 2; seconds <= expected * 2; seconds *= 1.01) {
        fitting.append(QString::fromStdString(TimeLeftText(seconds)));
    }
    fitting.removeDuplicates();
    EXPECT_TRUE(fitting.contains(left->text()))
        << left->text().toStdString() << " for " << expected << " s";
}

TEST_F(WindowRun, StopAndEscapeEndTheRunWithTheLastReportShown) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Стоп");
        StartLongRun();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->Label3->text() == "Количество цветов: 2"; }, 5000));
        if (escape) {
            QTest::keyClick(window->StringGrid2, Qt::Key_Escape);
        } else {
            QTest::mouseClick(ProgressButton("StopButton"), Qt::LeftButton);
        }
        ASSERT_TRUE(WaitForStatus("Остановлено"));
        EXPECT_FALSE(window->RunProgress1->isVisible());
        EXPECT_TRUE(window->Button1->isEnabled());
        EXPECT_TRUE(window->Button2->isEnabled());
        EXPECT_TRUE(window->Edit1->isEnabled());
        EXPECT_FALSE(window->StringGrid1->Locked());
        EXPECT_EQ(window->Label3->text(), "Количество цветов: 2");
        const QStringList row = ResultRow(40);
        EXPECT_EQ(row.mid(0, 2), (QStringList{"1", "2"}));
        for (const QString& colour : row.mid(2)) {
            EXPECT_TRUE(colour == "1" || colour == "2") << colour.toStdString();
        }
    }
}

TEST_F(WindowRun, FinishShowsWhatTheWholeSearchWouldEndWith) {
    StartLongRun();
    QTest::mouseClick(ProgressButton("FinishButton"), Qt::LeftButton);
    ASSERT_TRUE(WaitForStatus("Готово!"));
    EXPECT_FALSE(window->RunProgress1->isVisible());
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 2");
    EXPECT_EQ(ResultRow(40), SingleBorderLastRow(40));
}

// The 9 by 9 queens graph, opened from a file as a user would: its final result takes minutes to
// find directly, far longer than any test waits.
void OpenQueensGraph(TForm1& window, const QTemporaryDir& folder) {
    const QString path = folder.filePath("queen9_9.col");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string text = PublishedDimacs("queen9_9", QueensGraphRegions(9), QueensGraph(9));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    ASSERT_TRUE(window.OpenMap(QFile::encodeName(path).toStdString()));
}

// "К итогу" shows that it works for as long as it does, and "Стоп" or Esc still end it at once,
// with the window as after any stop: the last colouring the search reported, proper, shown.
TEST_F(WindowRun, FinishShowsItWorksUntilStopped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OpenQueensGraph(*window, folder);
    ASSERT_EQ(VertexCount, 81);
    auto* left = window->RunProgress1->findChild<QLabel*>("RunTimeLeftLabel");
    auto* found = window->RunProgress1->findChild<QLabel*>("RunFoundLabel");
    auto* bar = window->RunProgress1->findChild<QProgressBar*>("RunProgressBar");
    const QRegularExpression counting("^Ищу итог… [1-9][0-9]* с$");
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Стоп");
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        ASSERT_TRUE(window->RunProgress1->isVisible());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->Label3->text() != "Количество цветов: "; }, 5000));
        EXPECT_TRUE(ProgressButton("FinishButton")->isEnabled());
        EXPECT_FALSE(left->text().startsWith("Ищу итог"));
        EXPECT_EQ(bar->maximum(), 1000);

        QTest::mouseClick(ProgressButton("FinishButton"), Qt::LeftButton);
        const QString foundBefore = found->text();
        EXPECT_TRUE(left->text().startsWith("Ищу итог…")) << left->text().toStdString();
        EXPECT_FALSE(ProgressButton("FinishButton")->isEnabled());
        // A bar with no range shows that the work goes on without saying how far it is.
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 0);
        // The seconds count on while it works.
        ASSERT_TRUE(QTest::qWaitFor([&] { return counting.match(left->text()).hasMatch(); }, 10000))
            << left->text().toStdString();
        EXPECT_EQ(window->Label2->text(), "Идет анализ...");
        EXPECT_EQ(found->text(), foundBefore);
        EXPECT_FALSE(ProgressButton("FinishButton")->isEnabled());
        EXPECT_TRUE(window->RunProgress1->isVisible());

        if (escape) {
            QTest::keyClick(window->StringGrid2, Qt::Key_Escape);
        } else {
            QTest::mouseClick(ProgressButton("StopButton"), Qt::LeftButton);
        }
        // The search looks for a stop about every millisecond; this bound only keeps a stop that
        // is not heard from hanging the test.
        ASSERT_TRUE(WaitForStatus("Остановлено", 2000));
        EXPECT_FALSE(window->RunProgress1->isVisible());
        EXPECT_TRUE(window->Button1->isEnabled());
        EXPECT_TRUE(window->Edit1->isEnabled());
        EXPECT_FALSE(window->StringGrid1->Locked());
        EXPECT_EQ(window->focusWidget(), window->Button1);
        const QString prefix = "Количество цветов: ";
        ASSERT_TRUE(window->Label3->text().startsWith(prefix));
        const int count = window->Label3->text().mid(prefix.size()).toInt();
        std::vector<int> colours{0};
        for (const QString& colour : ResultRow(81)) {
            colours.push_back(colour.toInt());
            EXPECT_TRUE(colours.back() >= 1 && colours.back() <= count) << colour.toStdString();
        }
        EXPECT_EQ(*std::max_element(colours.begin(), colours.end()), count);
        for (const auto& [a, b] : QueensGraph(9)) {
            EXPECT_NE(colours[a], colours[b]) << a << "-" << b;
        }
    }
    // The next run shows its own progress again.
    StartLongRun();
    EXPECT_TRUE(ProgressButton("FinishButton")->isEnabled());
    EXPECT_FALSE(left->text().startsWith("Ищу итог"));
    EXPECT_EQ(bar->maximum(), 1000);
}

TEST_F(WindowRun, LongRunThatFinishesEndsAsAnyRun) {
    // The smallest map of the single border whose run outlasts the wait: 2^(n-2) colourings.
    int n = 22;
    for (; n <= 34; n += 2) {
        DrawMap(n, {{2, 1}});
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        if (window->RunProgress1->isVisible()) {
            break;
        }
        ASSERT_EQ(window->Label2->text(), "Готово!");
    }
    ASSERT_TRUE(window->RunProgress1->isVisible());
    ASSERT_TRUE(WaitForStatus("Готово!", 600000));
    EXPECT_FALSE(window->RunProgress1->isVisible());
    EXPECT_EQ(window->Label3->text(), "Количество цветов: 2");
    EXPECT_EQ(ResultRow(n), SingleBorderLastRow(n));
}

TEST_F(WindowRun, ClosingDuringARunStopsItAndWaitsForIt) {
    StartLongRun();
    QPointer<QThread> worker = window->findChild<QThread*>();
    ASSERT_NE(worker, nullptr);
    window->close();
    // Gone with its run, which Qt allows a thread only once it has finished, and its search has
    // come back through its stop, which closes the colours it had opened.
    EXPECT_TRUE(worker.isNull());
    EXPECT_EQ(ColourCount, 1);
    EXPECT_TRUE(StopRequested());
}

} // namespace
