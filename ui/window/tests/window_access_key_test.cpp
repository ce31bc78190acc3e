#include "ui/testing/grid_driver.h"
#include "ui/testing/window_fixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// Alt+O presses Ok only after showing the press for a moment. Input in that moment that
// disables Ok must keep the press from clicking: found by the monkey test, which saw runs
// start on a model sized for another count and two runs search at once.
struct AccessKeyCase {
    const char* Name;
    // A map whose run takes hours, so that Ok stays locked while it goes on.
    bool LongRun;
    std::function<void(TForm1&)> Meanwhile;
    int OkClicks;
    QString Status;
};

class WindowAccessKey : public WindowFixture, public testing::WithParamInterface<AccessKeyCase> {};

TEST_P(WindowAccessKey, PressEndingOnADisabledOkDoesNothing) {
    if (GetParam().LongRun) {
        // A map of 40 regions with one border, whose run takes hours.
        DrawMap(40, {{2, 1}});
    }
    window->Edit1->setFocus();
    QSignalSpy ok(window->Button1, &QPushButton::clicked);
    QTest::keyClick(window->Edit1, Qt::Key_O, Qt::AltModifier);
    GetParam().Meanwhile(*window);
    WaitForAccessKeyPresses();
    EXPECT_EQ(ok.count(), GetParam().OkClicks);
    EXPECT_EQ(window->Label2->text(), GetParam().Status);
}

const AccessKeyCase AccessKeyCases[] = {
    {"CountChange", false, [](TForm1& w) { QTest::keyClick(w.Edit1, Qt::Key_Up); }, 0, ""},
    {"GridClick", false,
     [](TForm1& w) {
         GridDriver grid(*w.StringGrid1);
         grid.Click(5, 3);
     },
     0, ""},
    // The run Enter starts locks Ok until it ends.
    {"EnterStartingALongRun", true, [](TForm1& w) { QTest::keyClick(w.Edit1, Qt::Key_Return); }, 1,
     "Идет анализ..."},
    // The built-in map's run ends at once, so the press finds Ok enabled and runs it again.
    {"EnterRunningTheBuiltInMap", false,
     [](TForm1& w) { QTest::keyClick(w.Edit1, Qt::Key_Return); }, 2, "Готово!"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowAccessKey, testing::ValuesIn(AccessKeyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
