// F1 and the help it opens: its parts, the version and the licence, its keys.
#include "ui/testing/window_fixture.h"
#include "ui/window/help_window.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {

// Helpers that press F1 and find the help windows among the main window's children, so each test
// can check whether F1 opened a new help window or brought back the one already shown.
class WindowHelp : public WindowFixture {
protected:
    // Only help windows parented to the main window are found, so once a help window is deleted it
    // drops out of this list, and an empty list means none is open.
    QList<HelpWindow*> HelpWindows() const { return window->findChildren<HelpWindow*>(); }

    // F1 on the control, and the help window it shows, once active.
    HelpWindow* F1(QWidget* on) {
        // The list is read straight after the key press without waiting, so F1 must create or
        // reuse the help window while the key event is handled.
        QTest::keyClick(on, Qt::Key_F1);
        const QList<HelpWindow*> shown = HelpWindows();
        // Anything other than exactly one help window is recorded as a failure without stopping
        // the test, and nullptr goes back to callers, which check it with ASSERT_NE.
        if (shown.size() != 1) {
            ADD_FAILURE() << shown.size() << " help windows";
            return nullptr;
        }
        // The offscreen platform activates a window shown in its event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown[0]->isActiveWindow(); }, 5000));
        return shown[0];
    }

    // Keys go to whichever widget holds focus at that moment, so Tab walks the focus chain as a
    // user's would rather than staying on one widget.
    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(WindowHelp, F1OpensOneHelpBesideTheWindowFromAnyControl) {
    HelpWindow* help = F1(window->Button1);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    // No modal widget anywhere: the help window blocks nothing in the main window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), "Справка — Задача о раскраске карты");

    // For each control the main window is made active again first, so F1 comes from that control,
    // and it must return the same help window instead of opening a second one.
    for (QWidget* control :
         std::initializer_list<QWidget*>{window->Edit1, window->StringGrid1, window->StringGrid2,
                                         window->CheckBox1, window->MapPicture1}) {
        SCOPED_TRACE(control->objectName().toStdString());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 5000));
        control->setFocus();
        EXPECT_EQ(F1(control), help);
    }
    // The window goes on taking input beside it.
    QTest::keyClick(window->Edit1, Qt::Key_Down);
    // Key_Down steps the count down by one, which shows the main window still takes keys while the
    // help window is open.
    EXPECT_EQ(window->Edit1->text(), "32");
}

TEST_F(WindowHelp, HoldsEveryPartTheVersionAndTheLicence) {
    HelpWindow* help = F1(window.get());
    ASSERT_NE(help, nullptr);
    const QString text = help->Text()->toPlainText();
    for (const char* part :
         {"Карта и матрица смежности", "над диагональю", "«Обновить таблицы» и Ok", "«Стирать»",
          "«Стоп»", "«К итогу»", "Наименьшее число цветов", "Рисунок карты", "Файлы",
          "Отмена и повтор", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "F1", "О программе",
          "лицензии MIT"}) {
        EXPECT_TRUE(text.contains(QString(part))) << part;
    }
    // PROJECT_VERSION is a string macro joined to the literals at compile time, so the text must
    // hold "версия", the version and a full stop.
    EXPECT_TRUE(text.contains("версия " PROJECT_VERSION ".")) << text.toStdString();

    QFile licence(LICENCE_FILE);
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    // The licence is split at blank lines, and both sides are simplified, so line breaks inside a
    // paragraph may differ between the file and the help.
    for (const QString& paragraph : QString::fromUtf8(licence.readAll()).split("\n\n")) {
        EXPECT_TRUE(text.simplified().contains(paragraph.simplified())) << paragraph.toStdString();
    }
}

// Tab goes from link to link of the parts, in order, then to "Закрыть"; Enter on a link brings
// its part into view, each further down than the one before.
TEST_F(WindowHelp, TabReachesEveryPartAndEnterShowsIt) {
    HelpWindow* help = F1(window.get());
    ASSERT_NE(help, nullptr);
    QTextBrowser* text = help->Text();
    ASSERT_EQ(QApplication::focusWidget(), text);
    const QStringList parts = {"Карта и матрица смежности",
                               "«Обновить таблицы» и Ok",
                               "«Стирать»",
                               "Долгий перебор: «Стоп» и «К итогу»",
                               "Наименьшее число цветов",
                               "Рисунок карты",
                               "Файлы",
                               "Отмена и повтор",
                               "Клавиши",
                               "О программе"};
    // The scroll position of the part shown before, starting at -1 so the first part may lie at
    // the very top, value 0.
    int shown = -1;
    for (int i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i].toStdString());
        // From the start of the text, i + 1 Tabs reach link i: for i = 0 one Tab selects the first
        // part's link.
        for (int j = 0; j <= i; ++j) {
            Press(Qt::Key_Tab);
        }
        EXPECT_EQ(text->textCursor().selectedText(), parts[i]);
        Press(Qt::Key_Return);
        // The parts lie in order down the text, so each part's scroll position must be greater
        // than the one before it.
        const int top = text->verticalScrollBar()->value();
        EXPECT_GT(top, shown);
        shown = top;
        // The scroll bar and the cursor are both reset, so the next run of Tabs counts from the
        // top again.
        text->verticalScrollBar()->setValue(0);
        text->moveCursor(QTextCursor::Start);
    }
    // The last part must have scrolled the view, so the rising positions are real jumps and not
    // all zero.
    EXPECT_GT(shown, 0);
    // parts.size() + 1 Tabs pass all ten links and land on the next control, which must be the
    // close button.
    for (int j = 0; j <= parts.size(); ++j) {
        Press(Qt::Key_Tab);
    }
    auto* close = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Закрыть");
}

TEST_F(WindowHelp, EscClosesItAndF1OpensItAgain) {
    // QPointer turns null when the help window is deleted, so Escape has to close and destroy it,
    // not only hide it.
    QPointer<HelpWindow> help = F1(window.get());
    ASSERT_NE(help, nullptr);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return help == nullptr; }, 5000));
    EXPECT_TRUE(HelpWindows().isEmpty());
    // Back in the window, as a desktop makes it active again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 5000));
    // After the close, F1 makes a new help window, which F1 checks is the only one.
    EXPECT_NE(F1(window.get()), nullptr);
}

TEST_F(WindowHelp, TheLeastObviousControlsPointToIt) {
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{window->Button2, window->CheckBox1, window->Edit1}) {
        EXPECT_TRUE(control->toolTip().contains("F1")) << control->objectName().toStdString();
    }
}

} // namespace
