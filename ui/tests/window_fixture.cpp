/*
 * Gives each test a fresh TForm1 with the editing globals reset; a message handler is installed
 * only while the window is constructed, so Warnings returns the non-debug, non-info messages of
 * construction alone. The BeforeShow hook runs before the window is shown and must be active;
 * TearDown clears Form1 before destroying the window.
 */
#include "window_fixture.h"

#include <QTest>

namespace {

QStringList Collected;
QtMessageHandler Previous = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        Collected.append(message);
    }
    // Messages are still passed on, so they keep appearing wherever they did before.
    Previous(type, context, message);
}

} // namespace

void WindowFixture::SetUp() {
    Drawing = false;
    SelCol = 0;
    SelRow = 0;
    Collected.clear();
    Previous = qInstallMessageHandler(&Collect);
    window = std::make_unique<TForm1>();
    qInstallMessageHandler(Previous);
    Form1 = window.get();
    BeforeShow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void WindowFixture::TearDown() {
    Form1 = nullptr;
    window.reset();
}

const QStringList& WindowFixture::Warnings() {
    return Collected;
}
