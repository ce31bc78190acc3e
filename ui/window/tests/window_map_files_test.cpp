/*
 * Checks opening and saving maps through the window: a map entered by hand, files with errors,
 * random maps, shortcuts, drops, names that are not UTF-8, named pipes, read-only and hard-linked
 * files, and published instances. Each test writes its files into the fixture's folder, opens or
 * saves them through the buttons, the shortcuts, drops or the window's own OpenMap and SaveMap,
 * and then reads VertexCount, the grid, the title and the messages the fixture has collected.
 * StateOf takes a snapshot of the window so that every failure can be compared with the state
 * before it. The last two tests put the real prompts back in UserPrompts and answer the standard
 * dialogs as they show.
 */
#include "map_files_fixture.h"

#include "core/files/map_file_messages.h"
#include "core/files/map_file_reader.h"
#include "core/files/tests/map_file_cases.h"
#include "core/model/map_model.h"
#include "ui/testing/grid_driver.h"
#include "ui/testing/modal_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A map entered with the mouse, saved, the window closed, a new one opened on the file.
TEST_F(WindowMapFiles, AMapEnteredByHandSurvivesSaveCloseAndReopen) {
    // An empty grid of six regions, so the clicks below make the only marks.
    ClearMarks();
    SetCount(6);
    GridDriver driver(*window->StringGrid1);
    // Above the diagonal: 1-2, 2-3, 3-4, 4-5, 5-6, 1-6, 2-5; below it, mirrored: 2-1;
    // below it alone: (1, 4); on it: (3, 3).
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{
             {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {6, 1}, {5, 2}, {1, 2}, {1, 4}, {3, 3}}) {
        // Each pair is column then row, so {2, 1} marks the cell above the diagonal for regions 1
        // and 2.
        driver.Click(c, r);
    }
    const std::set<std::pair<int, int>> drawn = GridBorders();
    // Seven borders from the seven pairs above the diagonal; the mirrored 2-1 repeats 1-2, and the
    // lone mark below and the mark on the diagonal add none.
    ASSERT_EQ(drawn.size(), 7u);

    const QString path = folder.filePath("hand.col");
    Save(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(window->windowTitle(), "hand.col — Задача о раскраске карты");
    const std::string text = Read(path);
    EXPECT_NE(text.find("c Карта из программы «Задача о раскраске карты»"), std::string::npos);
    EXPECT_NE(text.find("c Не записаны отметки ниже диагонали без пары над ней: 1"),
              std::string::npos);
    EXPECT_NE(text.find("c Не записаны отметки на диагонали: 1"), std::string::npos);
    // The header gives 6 regions and 7 borders, while the comment lines above count the one mark
    // below the diagonal and the one on it that were left out.
    EXPECT_NE(text.find("p edge 6 7\n"), std::string::npos);

    // The old window is destroyed and a fresh one made, with Form1 pointed at it, so the map that
    // comes back can only come from the file.
    window->close();
    window.reset();
    window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->windowTitle(), "Задача о раскраске карты");

    Open(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(VertexCount, 6);
    EXPECT_EQ(window->Edit1->text(), "6");
    EXPECT_EQ(GridBorders(), drawn);
    // Opening marks each border on both sides of the diagonal, so the grid equals its own mirror
    // image.
    for (int c = 1; c <= 6; ++c) {
        for (int r = 1; r <= 6; ++r) {
            EXPECT_EQ(window->StringGrid1->Cells(c, r), window->StringGrid1->Cells(r, c))
                << c << ", " << r;
        }
    }
    EXPECT_EQ(window->StringGrid1->Cells(3, 3), "");
    EXPECT_TRUE(window->Button1->isEnabled());
    EXPECT_EQ(window->windowTitle(), "hand.col — Задача о раскраске карты");

    // Every border read back must join regions of different colours, indexed by region number as
    // Colour returns them.
    const std::vector<int> colours = Colour();
    for (const auto& [a, b] : drawn) {
        EXPECT_NE(colours[a], colours[b]) << a << "-" << b;
    }
}

TEST_F(WindowMapFiles, OpeningReplacesTheWholeMapAndClearsTheLastResult) {
    // A state that opening must wipe: a result shown, a mark at (90, 95) that exists only with 100
    // regions, a mark in the corner cell, and the count then lowered to 40 to hide that mark.
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    ASSERT_EQ(window->Label2->text(), "Готово!");
    SetCount(100);
    window->StringGrid1->SetCells(90, 95, "1");
    window->StringGrid1->SetCells(0, 0, "1");
    SetCount(40);

    // A path of five regions with four borders: 1-2, 2-3, 3-4, 4-5.
    Open(Write("path.col", "p edge 5 4\ne 1 2\ne 2 3\ne 3 4\ne 4 5\n"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(VertexCount, 5);
    EXPECT_EQ(window->UpDown1->Position(), 5);
    // Column 0 holds the headers, so five regions make six columns, and cell (0, 5) is headed "5".
    EXPECT_EQ(window->StringGrid1->ColCount(), 6);
    EXPECT_EQ(window->StringGrid1->Cells(0, 5), "5");
    EXPECT_EQ(window->StringGrid2->ColCount(), 6);
    EXPECT_TRUE(window->Button1->isEnabled());
    EXPECT_EQ(window->Label3->text(), "Количество цветов: ");
    EXPECT_EQ(window->Label2->text(), "");
    for (int c = 1; c <= MaxVertexCount; ++c) {
        EXPECT_EQ(window->StringGrid2->Cells(c, 1), "") << c;
    }
    // Index 0 is left unused, so size 6 covers regions 1 to 5, with 1 only where the numbers
    // differ by one.
    ASSERT_EQ(Adjacency.size(), 6u);
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b <= 5; ++b) {
            EXPECT_EQ(Adjacency[a][b], std::abs(a - b) == 1 ? 1 : 0) << a << ", " << b;
        }
    }

    // No mark of the map before comes back when the count grows.
    SetCount(100);
    // Counting from 1 leaves out the header row and column; four borders, each marked twice, give
    // 8, so the old mark at (90, 95) must be gone.
    int marks = 0;
    for (int c = 0; c <= MaxVertexCount; ++c) {
        for (int r = 0; r <= MaxVertexCount; ++r) {
            marks += c > 0 && r > 0 && window->StringGrid1->Cells(c, r) == "1";
        }
    }
    EXPECT_EQ(marks, 8);
    EXPECT_EQ(window->StringGrid1->Cells(0, 0), "");
}

struct FileLevelCase {
    std::string Path;
    std::string What;
};

// Every bad file: its message, naming the file and the line, and the window exactly as before.
TEST_F(WindowMapFiles, EveryBadFileGetsItsMessageAndChangesNothing) {
    // A state that opening would change in every part: results shown, a mark beyond the
    // refreshed tables, Ok disabled by a click, another count.
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    GridDriver driver(*window->StringGrid1);
    driver.Click(3, 7);
    // The save gives the window a file name in its title, one more part of the state that opening
    // would change.
    Save(folder.filePath("before.col"));
    ASSERT_TRUE(errors.isEmpty());
    SetCount(34);

    std::vector<std::pair<QString, MapFileError>> cases;
    for (const BadMapFile& bad : BadMapFiles()) {
        cases.push_back({Write(QString(bad.Name) + ".col", bad.Bytes), {bad.Line, bad.What}});
    }
    QFile huge(folder.filePath("huge.col"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // A file of 2^32 bytes, far beyond the 1 MiB limit the message names, so it must be refused by
    // its size.
    ASSERT_TRUE(huge.resize(qint64{1} << 32));
    huge.close();
    cases.push_back(
        {huge.fileName(), {0, "файл больше 1 МиБ, а карта из 100 областей намного меньше"}});
    cases.push_back({folder.filePath("missing.col"), {0, "нет такого файла или папки"}});
    cases.push_back({folder.path(), {0, "это папка, а не файл"}});
    // On Linux, reading /proc/self/mem from offset 0 fails with an input/output error.
    cases.push_back({"/proc/self/mem", {0, "ошибка ввода-вывода"}});

    // One snapshot, taken after every file is written, so each failed open is compared with the
    // same state.
    const WindowState before = StateOf(*window);
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path.toStdString());
        errors.clear();
        Open(path);
        ASSERT_EQ(errors.size(), 1);
        // The expected message comes from the same OpenFailedMessage, given the path's bytes in
        // the local encoding.
        EXPECT_EQ(errors[0].toStdString(),
                  OpenFailedMessage(QFile::encodeName(path).toStdString(), error));
        EXPECT_TRUE(StateOf(*window) == before);
    }
}

TEST_F(WindowMapFiles, AFailedSaveSaysWhyAndKeepsTheTitle) {
    const QString before = window->windowTitle();
    Save(folder.path());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0],
              "Не удалось сохранить карту в файл «" + folder.path() + "»: это папка, а не файл.");
    Save("/proc/map.col");
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[1],
              "Не удалось сохранить карту в файл «/proc/map.col»: нет такого файла или папки.");
    // Neither failed save changes the title.
    EXPECT_EQ(window->windowTitle(), before);
}

TEST_F(WindowMapFiles, ACancelledDialogChangesNothing) {
    const WindowState before = StateOf(*window);
    // No answers are queued, so both prompts come back as cancelled; asked counts the two prompts.
    QTest::mouseClick(window->Button3, Qt::LeftButton);
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(StateOf(*window) == before);
}

// What the grid shows is saved, refreshed or not, and reads back as the same borders.
TEST_F(WindowMapFiles, RandomMapsSaveAndOpenAsTheSameBorders) {
    // The fixed seed 7 makes the twelve trials the same on every run.
    std::mt19937 random(7);
    for (int trial = 0; trial < 12; ++trial) {
        const int n = std::uniform_int_distribution(1, MaxVertexCount)(random);
        // Each trial draws its own chance of a mark, between 0 and 0.6, so both sparse and dense
        // grids occur.
        std::bernoulli_distribution mark(std::uniform_real_distribution(0.0, 0.6)(random));
        SetCount(n);
        for (int c = 1; c <= n; ++c) {
            for (int r = 1; r <= n; ++r) {
                // Cells are set straight, on, above and below the diagonal, so lone and diagonal
                // marks are among what the save has to handle.
                window->StringGrid1->SetCells(c, r, mark(random) ? "1" : "");
            }
        }
        const std::set<std::pair<int, int>> drawn = GridBorders();
        const QString path = folder.filePath(QString("random%1.col").arg(trial));
        Save(path);
        Open(path);
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(VertexCount, n);
        EXPECT_EQ(GridBorders(), drawn) << "trial " << trial;
    }
}

TEST_F(WindowMapFiles, ShortcutsAndDropsTakeTheSamePath) {
    const QString path = Write("triangle.col", "p edge 3 3\ne 1 2\ne 2 3\ne 1 3\n");
    // The queued answer is the path the open prompt returns; the shortcut is waited on by watching
    // the count change.
    answers = {path};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return VertexCount == 3; }, 5000));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window->windowTitle(), "triangle.col — Задача о раскраске карты");

    answers = {folder.filePath("copy.col")};
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.filePath("copy.col")); }, 5000));
    EXPECT_EQ(window->windowTitle(), "copy.col — Задача о раскраске карты");

    // A plain matrix of 0 and 1, one row per line, also opens: four regions joined in a path.
    const QString dropped = Write("matrix.txt", "0 1 0 0\n1 0 1 0\n0 1 0 1\n0 0 1 0\n");
    EXPECT_TRUE(DropOn(window->StringGrid1->viewport(), {QUrl::fromLocalFile(dropped)}));
    EXPECT_EQ(VertexCount, 4);
    EXPECT_EQ(window->windowTitle(), "matrix.txt — Задача о раскраске карты");
    EXPECT_EQ(GridBorders(), (std::set<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}}));

    EXPECT_TRUE(DropOn(window->Edit1, {QUrl::fromLocalFile(path)}));
    EXPECT_EQ(VertexCount, 3);
    // A drop of two files at once is refused, and so is a URL that is not a local file; the count
    // stays 3 after both.
    EXPECT_FALSE(
        DropOn(window->Button1, {QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(path)}));
    EXPECT_FALSE(DropOn(window->StringGrid2, {QUrl("https://example.org/map.col")}));
    EXPECT_EQ(VertexCount, 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(WindowMapFiles, TheButtonsSitBelowOkLikeIt) {
    for (QPushButton* button : {window->Button3, window->Button4}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->parentWidget(), window->GroupBox1);
        EXPECT_EQ(button->size(), window->Button1->size());
        EXPECT_GT(button->y(), window->Button1->geometry().bottom());
        EXPECT_LE(button->geometry().bottom(), window->GroupBox1->height());
        EXPECT_FALSE(button->font().bold());
        EXPECT_FALSE(button->text().contains('&'));
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_GT(window->Button4->y(), window->Button3->geometry().bottom());
    EXPECT_EQ(window->Button3->text(), "Открыть карту...");
    EXPECT_EQ(window->Button4->text(), "Сохранить карту...");
    // The new buttons join the tab order between the check box and the grid.
    EXPECT_EQ(window->CheckBox1->nextInFocusChain(), window->Button3);
    EXPECT_EQ(window->Button3->nextInFocusChain(), window->Button4);
    EXPECT_EQ(window->Button4->nextInFocusChain(), window->StringGrid1);
    EXPECT_EQ(QApplication::focusWidget(), window->Button1);
}

TEST_F(WindowMapFiles, NothingOpensOrSavesDuringALongRun) {
    const QString path = Write("small.col", "p edge 2 1\ne 1 2\n");
    // While the long run's progress area shows, the open and save buttons are disabled.
    StartLongRun();
    ASSERT_TRUE(window->RunProgress1->isVisible());
    EXPECT_FALSE(window->Button3->isEnabled());
    EXPECT_FALSE(window->Button4->isEnabled());

    // Two answers are queued, yet both shortcuts, the drop and a direct OpenMap are all refused;
    // asked stays 0 below, so no prompt even showed.
    answers = {path, path};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(DropOn(window->StringGrid1, {QUrl::fromLocalFile(path)}));
    EXPECT_FALSE(window->OpenMap(QFile::encodeName(path).toStdString()));
    // The count stays at the long run's 40 regions.
    EXPECT_EQ(VertexCount, 40);

    QTest::mouseClick(window->RunProgress1->findChild<QPushButton*>("StopButton"), Qt::LeftButton);
    // Stop ends the run, and only then are open and save enabled again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Label2->text() == "Остановлено"; }, 10000));
    EXPECT_TRUE(window->Button3->isEnabled());
    EXPECT_TRUE(window->Button4->isEnabled());
    EXPECT_EQ(asked, 0);
}

// The name as the system has it, bytes that are not UTF-8: the command line hands them over as
// they are, a drop percent-encodes them, and a save writes to them.
TEST_F(WindowMapFiles, ANameThatIsNotUtf8OpensAndSaves) {
    // WriteBytes names the file by raw bytes, and OpenBytes passes those bytes as a command-line
    // argument would.
    const std::string path = WriteBytes("lat\xe9.col", "p edge 3 1\ne 1 3\n");
    ASSERT_TRUE(OpenBytes(path)) << errors.join('\n').toStdString();
    EXPECT_EQ(VertexCount, 3);
    // The byte that is not UTF-8 shows in the title as a hex escape.
    EXPECT_EQ(window->windowTitle(), "lat\\xE9.col — Задача о раскраске карты");

    const std::string other = WriteBytes("\xff.col", "p edge 4 1\ne 2 4\n");
    // The folder is percent-encoded with its slashes kept, and %FF carries the raw byte of the
    // file's name.
    const QUrl dropped =
        QUrl::fromEncoded("file://" + QUrl::toPercentEncoding(folder.path(), "/") + "/%FF.col");
    EXPECT_TRUE(DropOn(window->StringGrid1->viewport(), {dropped}));
    EXPECT_EQ(VertexCount, 4);

    window->StringGrid1->SetCells(2, 1, "1");
    const std::string copy = QFile::encodeName(folder.path()).toStdString() + "/copy\xe9.col";
    EXPECT_TRUE(window->SaveMap(copy));
    // The border 2-4 from the dropped file and the 1-2 just marked are both written, and
    // ReadMapFile reads them back in order.
    EXPECT_EQ(ReadMapFile(copy).Map.Borders, (std::vector<Border>{{1, 2}, {2, 4}}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The temporary folder removes by names made text, which these are not.
    for (const std::string& name : {path, copy, other}) {
        unlink(name.c_str());
    }
}

// A named pipe whose writer stays silent: refused at once, the window as it was. Should the
// window wait on it after all, the writer closes in the end and the message shows the wait.
TEST_F(WindowMapFiles, APipeWithASilentWriterIsRefusedAtOnce) {
    const QString path = folder.filePath("pipe.col");
    // The writer end is opened with O_RDWR, so open returns at once, and the pipe has a writer
    // that never writes.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const int writer = open(QFile::encodeName(path).constData(), O_RDWR);
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    // Closing the writer ends the pipe, so the test finishes within 30 seconds even if the open
    // waits on it; otherwise the wait stops as soon as Open returns.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> held(lock);
        answered.wait_for(held, std::chrono::seconds(30), [&] { return done; });
        close(writer);
    });
    const WindowState before = StateOf(*window);
    Open(path);
    {
        // done is set under the lock before the notify, so the waiting predicate cannot miss it.
        const std::lock_guard<std::mutex> held(lock);
        done = true;
    }
    answered.notify_one();
    // The thread is joined before the checks, so the writer is closed on every path.
    watchdog.join();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].toStdString(),
              OpenFailedMessage(QFile::encodeName(path).toStdString(),
                                {0, "это именованный канал, а не обычный файл"}));
    EXPECT_TRUE(StateOf(*window) == before);
}

TEST_F(WindowMapFiles, AReadOnlyFileIsReplacedOnlyWhenTheUserAgrees) {
    const QString path = Write("read-only.col", "p edge 2 1\ne 1 2\n");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    const QString title = window->windowTitle();
    Save(path);
    // The fixture answers the question with "no" by default, so the file keeps its old content and
    // the title stays as it was.
    ASSERT_EQ(readOnlyQuestions.size(), 1);
    EXPECT_EQ(readOnlyQuestions[0], "Файл «" + path + "» только для чтения. Заменить его новым?");
    EXPECT_EQ(Read(path), "p edge 2 1\ne 1 2\n");
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    replaceReadOnly = true;
    Save(path);
    EXPECT_EQ(readOnlyQuestions.size(), 2);
    // Once the user agrees, the file holds the window's current map, whose header starts with 33
    // regions.
    EXPECT_NE(Read(path).find("p edge 33 "), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    // Masking with 07777 leaves the permission bits, which must still be read-only after the
    // replacement.
    EXPECT_EQ(status.st_mode & 07777, 0444u);
    EXPECT_EQ(window->windowTitle(), "read-only.col — Задача о раскраске карты");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
}

// Replacing a read-only file that has a second name leaves that name on the old content: the
// user is told.
TEST_F(WindowMapFiles, WhatASaveCouldNotKeepIsTold) {
    const QString path = Write("linked.col", "p edge 2 1\ne 1 2\n");
    // A hard link gives the file a second name that shares its content.
    ASSERT_EQ(link(QFile::encodeName(path).constData(),
                   QFile::encodeName(folder.filePath("second name.col")).constData()),
              0);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    replaceReadOnly = true;
    Save(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], "Файл «" + path +
                              "» сохранён, но другие имена файла остались при старом содержимом.");
    // The second name still holds the old content: the save replaced the name rather than writing
    // through the shared file.
    EXPECT_EQ(Read(folder.filePath("second name.col")), "p edge 2 1\ne 1 2\n");
}

// Well-known instances, generated as their files are published, open and colour properly.
TEST_F(WindowMapFiles, WellKnownInstancesOpenAndColour) {
    int regions = 0;
    // MycielskiGraph fills in regions; for myciel4 it gives 23 regions and 71 edges.
    const Edges myciel4 = MycielskiGraph(5, regions);
    ASSERT_EQ(regions, 23);
    ASSERT_EQ(myciel4.size(), 71u);
    const struct {
        const char* Name;
        int Regions;
        Edges Graph;
        int ChromaticNumber;
    } instances[] = {{"myciel4", regions, myciel4, 5},
                     {"queen5_5", QueensGraphRegions(5), QueensGraph(5), 5}};
    for (const auto& instance : instances) {
        SCOPED_TRACE(instance.Name);
        Open(Write(QString(instance.Name) + ".col",
                   PublishedDimacs(instance.Name, instance.Regions, instance.Graph)));
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        ASSERT_EQ(VertexCount, instance.Regions);
        const std::vector<int> colours = Colour();
        for (const auto& [a, b] : instance.Graph) {
            EXPECT_NE(colours[a], colours[b]) << a << "-" << b;
        }
        // Colours are numbered from 1, so the highest is how many were used; it may exceed the
        // fewest, and only must not fall below it.
        const int used = *std::max_element(colours.begin(), colours.end());
        EXPECT_EQ(window->Label3->text(), "Количество цветов: " + QString::number(used));
        EXPECT_GE(used, instance.ChromaticNumber);
        for (int v = 1; v <= instance.Regions; ++v) {
            EXPECT_GE(colours[v], 1) << v;
        }
    }
}

} // namespace

namespace {

// saved holds the real prompts; ShowError is called on its own here to check that it shows a
// message box under the program's title.
TEST_F(WindowMapFiles, TheRealPromptsAreTheStandardDialogs) {
    QString shown;
    // The handler answers the next message box, and accept closes it so that ShowError returns.
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        shown = box.windowTitle() + ": " + box.text();
        box.accept();
    });
    saved.ShowError(window.get(), "Не удалось открыть карту из файла «x»: файл пуст.");
    EXPECT_EQ(shown, "Задача о раскраске карты: Не удалось открыть карту из файла «x»: файл пуст.");

    // The file chosen, then its name typed: the dialog writes the name into its field itself only
    // while the field has no focus, which on a busy machine it may have already.
    const auto choosing = [&](const QString& path) {
        // path is captured by value because the returned handler outlives this call of choosing.
        return [&shown, path](QFileDialog& dialog) {
            shown = dialog.windowTitle();
            dialog.selectFile(path);
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(path).fileName());
            // QDialog's accept is public and virtual, so the cast reaches the file dialog's own
            // accept through a public call.
            static_cast<QDialog&>(dialog).accept();
        };
    };
    // From here on the window asks with the real dialogs, suggesting the file last used.
    UserPrompts = saved;
    const QString existing = Write("existing.col", "p edge 1 0\n");
    WhenShown<QFileDialog>(choosing(existing));
    // click() runs the dialog's event loop inside it, and the handler answers the dialog there, so
    // the checks below see the result.
    window->Button3->click();
    EXPECT_EQ(shown, "Открыть карту");
    EXPECT_EQ(window->windowTitle(), "existing.col — Задача о раскраске карты");

    WhenShown<QFileDialog>(choosing(folder.filePath("new")));
    window->Button4->click();
    EXPECT_EQ(shown, "Сохранить карту");
    // The save dialog adds ".col" to the name "new".
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("new.col")));
    EXPECT_EQ(window->windowTitle(), "new.col — Задача о раскраске карты");

    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    window->Button3->click();
    EXPECT_EQ(window->windowTitle(), "new.col — Задача о раскраске карты");
}

// The real save dialog on a read-only file: the program's own question alone, never the dialog's
// "already exists" as well.
TEST_F(WindowMapFiles, TheRealSaveDialogLeavesAReadOnlyFileToTheProgramsQuestion) {
    const QString path = Write("read-only.col", "p edge 1 0\n");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    UserPrompts = saved;
    // Every message box that shows is read and answered: the program's with "Заменить", any
    // other with its "No".
    QStringList boxes;
    // The boxes show inside nested event loops, so a 10 ms timer looks for the active modal box
    // from within them.
    QTimer answering;
    answering.setInterval(10);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The "answered" property marks a box once, so a box still closing is not read or answered
        // twice.
        if (box == nullptr || box->property("answered").toBool()) {
            return;
        }
        box->setProperty("answered", true);
        boxes.append(box->text());
        for (QAbstractButton* button : box->buttons()) {
            // The program's question is answered with "Заменить"; any other box, such as the
            // dialog's own question about an existing file, is declined and recorded.
            if (button->text() == "Заменить" || box->buttonRole(button) == QMessageBox::NoRole) {
                button->click();
                return;
            }
        }
        box->reject();
    });
    answering.start();
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(path);
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(path).fileName());
        static_cast<QDialog&>(dialog).accept();
        // If accept left the dialog open, reject closes it so that the click returns.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    window->Button4->click();
    answering.stop();
    // Only one box showed, the program's own question.
    EXPECT_EQ(boxes, QStringList{"Файл «" + path + "» только для чтения. Заменить его новым?"});
    EXPECT_NE(Read(path).find("p edge 33 "), std::string::npos);
    EXPECT_EQ(window->windowTitle(), "read-only.col — Задача о раскраске карты");
}

} // namespace
