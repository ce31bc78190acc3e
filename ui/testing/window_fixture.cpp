#include "window_fixture.h"

#include "core/model/map_model.h"

#include <QAbstractButton>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

QStringList Collected;
QtMessageHandler Previous = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        Collected.append(message);
    }
    Previous(type, context, message);
}

} // namespace

void WindowFixture::SetUp() {
    prompts_ = UserPrompts;
    UserPrompts.AskToSave = [](QWidget*, const QString& name) {
        ADD_FAILURE() << "asked whether to save " << name.toStdString();
        return SaveAnswer::Cancel;
    };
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
    UserPrompts = prompts_;
}

const QStringList& WindowFixture::Warnings() {
    return Collected;
}

void WindowFixture::SetCount(int n) {
    while (VertexCount != n) {
        QTest::keyClick(window->Edit1, VertexCount < n ? Qt::Key_Up : Qt::Key_Down);
    }
}

void WindowFixture::ClearMarks() {
    for (int c = 1; c <= MaxVertexCount; ++c) {
        for (int r = 1; r <= MaxVertexCount; ++r) {
            window->StringGrid1->SetCells(c, r, "");
        }
    }
}

void WindowFixture::DrawMap(int n, const std::vector<std::pair<int, int>>& marks) {
    ClearMarks();
    for (const auto& [c, r] : marks) {
        window->StringGrid1->SetCells(c, r, "1");
    }
    SetCount(n);
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    ASSERT_TRUE(window->Button1->isEnabled());
}

void WindowFixture::StartLongRun() {
    DrawMap(40, {{2, 1}});
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    ASSERT_TRUE(window->RunProgress1->isVisible());
}

void WindowFixture::DragSplitter(int dy) {
    QWidget* bar = window->Splitter1;
    const QPoint grip(bar->width() / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(0, dy)),
                     QPointF(bar->mapToGlobal(grip + QPoint(0, dy))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, dy));
}

void WindowFixture::WaitForAccessKeyPresses() {
    const auto pressing = [this] {
        for (const QTimer* press : window->findChildren<QTimer*>("AccessKeyPress")) {
            if (press->isActive()) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressing(); }, 5000));
}

QString WindowFixture::OpenMapText(const QString& name, const QByteArray& text) {
    if (folder_ == nullptr) {
        folder_ = std::make_unique<QTemporaryDir>();
    }
    const QString path = folder_->filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    EXPECT_TRUE(window->OpenMap(QFile::encodeName(path).toStdString()));
    return path;
}
