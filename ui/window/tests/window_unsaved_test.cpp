// Changes not yet in the map's file: the title's star, the question before closing the window or
// opening another map and its three answers, and an opened map undone and redone.
#include "map_files_fixture.h"

#include "core/model/map_model.h"
#include "ui/testing/grid_driver.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString Title = " — Задача о раскраске карты";

class WindowUnsaved : public WindowMapFiles {
protected:
    void SetUp() override {
        WindowMapFiles::SetUp();
        driver = std::make_unique<GridDriver>(*window->StringGrid1);
        path = Write("path.col", "p edge 4 3\ne 1 2\ne 2 3\ne 3 4\n");
        other = Write("other.col", "p edge 3 1\ne 1 3\n");
    }

    // The map of path.col opened, and a border drawn on it.
    void OpenAndEdit() {
        Open(path);
        ASSERT_EQ(window->windowTitle(), "path.col" + Title);
        driver->Click(4, 1);
        ASSERT_EQ(window->windowTitle(), "path.col*" + Title);
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window.get(), key, modifiers);
    }

    std::unique_ptr<GridDriver> driver;
    QString path;
    QString other;
};

TEST_F(WindowUnsaved, TheTitleStarsWhileTheMapDiffersFromItsFile) {
    OpenAndEdit();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), "path.col" + Title);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), "path.col*" + Title);
    Save(path);
    EXPECT_EQ(window->windowTitle(), "path.col" + Title);
    EXPECT_NE(Read(path).find("e 1 4\n"), std::string::npos);
    QTest::keyClick(window->Edit1, Qt::Key_Up);
    EXPECT_EQ(window->windowTitle(), "path.col*" + Title);
    QTest::keyClick(window->Edit1, Qt::Key_Down);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), "path.col" + Title);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(WindowUnsaved, WithNoFileClosingAsksNothing) {
    driver->Click(5, 3);
    QTest::keyClick(window->Edit1, Qt::Key_Up);
    EXPECT_EQ(window->windowTitle(), "Задача о раскраске карты");
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(WindowUnsaved, ClosingWithoutChangesAsksNothing) {
    OpenAndEdit();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(WindowUnsaved, CancelKeepsTheWindowAndTheChanges) {
    OpenAndEdit();
    answer = SaveAnswer::Cancel;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(questions, QStringList{"path.col"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->StringGrid1->Cells(4, 1), "1");
    EXPECT_EQ(window->windowTitle(), "path.col*" + Title);
    EXPECT_EQ(Read(path).find("e 1 4\n"), std::string::npos);
}

TEST_F(WindowUnsaved, DiscardClosesAndLeavesTheFile) {
    OpenAndEdit();
    const std::string before = Read(path);
    answer = SaveAnswer::Discard;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions, QStringList{"path.col"});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Read(path), before);
}

TEST_F(WindowUnsaved, SaveWritesTheFileThenCloses) {
    OpenAndEdit();
    answer = SaveAnswer::Save;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions, QStringList{"path.col"});
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_NE(Read(path).find("e 1 4\n"), std::string::npos);
    EXPECT_NE(Read(path).find("p edge 4 4\n"), std::string::npos);
    EXPECT_EQ(asked, 1);
}

// The file gone and a folder in its place: the save fails, says why, and nothing closes.
TEST_F(WindowUnsaved, AFailedSaveClosesNothing) {
    OpenAndEdit();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    answer = SaveAnswer::Save;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "path.col*" + Title);
}

// A long run closes as it always has, the changes asked about by nobody.
TEST_F(WindowUnsaved, ALongRunClosesWithoutAQuestion) {
    OpenAndEdit();
    StartLongRun();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowUnsaved, OpeningAnotherMapAsksFirst) {
    OpenAndEdit();
    answer = SaveAnswer::Cancel;
    Open(other);
    EXPECT_EQ(questions, QStringList{"path.col"});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(VertexCount, 4);
    EXPECT_EQ(window->windowTitle(), "path.col*" + Title);

    answer = SaveAnswer::Discard;
    answers = {other};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    WaitForAccessKeyPresses();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(VertexCount, 3);
    EXPECT_EQ(window->windowTitle(), "other.col" + Title);
    EXPECT_EQ(Read(path).find("e 1 4\n"), std::string::npos);

    // Dropped, the question comes once the drop is over.
    driver->Click(2, 1);
    answer = SaveAnswer::Save;
    EXPECT_TRUE(DropOn(window->StringGrid1->viewport(), {QUrl::fromLocalFile(path)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return VertexCount == 4; }, 5000));
    EXPECT_EQ(questions, (QStringList{"path.col", "path.col", "other.col"}));
    EXPECT_NE(Read(other).find("e 1 2\n"), std::string::npos);
    EXPECT_EQ(window->windowTitle(), "path.col" + Title);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Undone, an opened map gives back the whole grid, the count and the title before it; redone, the
// map of the file as it was opened. Either way Ok waits for a refresh.
TEST_F(WindowUnsaved, AnOpenedMapIsOneStep) {
    driver->Click(5, 3);
    SetCount(36);
    const WindowState before = StateOf(*window);
    Open(path);
    const WindowState opened = StateOf(*window);
    ASSERT_EQ(VertexCount, 4);

    Press(Qt::Key_Z, Qt::ControlModifier);
    WindowState undone = StateOf(*window);
    EXPECT_EQ(undone.Grid, before.Grid);
    EXPECT_EQ(undone.Count, 36);
    EXPECT_EQ(undone.Position, 36);
    EXPECT_EQ(undone.Columns, 37);
    EXPECT_EQ(undone.Title, "Задача о раскраске карты");
    EXPECT_FALSE(undone.OkEnabled);
    // The model is the opened map's until a refresh.
    EXPECT_EQ(undone.Model, opened.Model);

    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    const WindowState redone = StateOf(*window);
    EXPECT_EQ(redone.Grid, opened.Grid);
    EXPECT_EQ(redone.Count, 4);
    EXPECT_EQ(redone.Title, "path.col" + Title);
    EXPECT_FALSE(redone.OkEnabled);
    EXPECT_TRUE(questions.isEmpty());
}

} // namespace
