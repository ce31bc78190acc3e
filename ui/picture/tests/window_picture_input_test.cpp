// The map's picture under the mouse and the keyboard, saved through its context menu, and as a
// screen reader meets it.
#include "picture_fixture.h"

#include "core/model/map_model.h"
#include "ui/picture/palette.h"
#include "ui/toolkit/prompts.h"

#include <QAccessible>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The dialogs answered by the test: the path it gives, and the errors it was shown.
struct AnsweredPrompts {
    // Copies the prompts in effect on construction into Saved and puts them back in the
    // destructor; the replacement lambdas capture this, so they may only be called while this
    // object lives, and each test scope gets its own answers.
    explicit AnsweredPrompts(QString path) : Saved(UserPrompts) {
        // Every save dialog is answered with the given path and logged as the format, a space and
        // the suggested name, for example "png карта.png"; the tests pass an empty path where the
        // user cancels.
        UserPrompts.ChooseToSave = [this, path](QWidget*, const QString&, const QString& suggested,
                                                const QString&, const QString& format) {
            Asked.append(format + " " + suggested);
            return path;
        };
        // Errors are only collected, never shown, so a test can count them and read their text.
        UserPrompts.ShowError = [this](QWidget*, const QString& message) {
            Errors.append(message);
        };
        // The read-only question is logged into Asked after the save dialog's entry, which is why
        // the read-only test expects two entries; the answer is whatever Replace holds at the
        // moment of asking.
        UserPrompts.ReplaceReadOnly = [this](QWidget*, const QString& message) {
            Asked.append(message);
            return Replace;
        };
    }
    ~AnsweredPrompts() { UserPrompts = Saved; }
    Prompts Saved;
    QStringList Asked;
    QStringList Errors;
    // The answer to the question about a read-only file.
    bool Replace = false;
};

class WindowPictureInput : public PictureFixture {
protected:
    // Each test starts from a finished run on the built-in map, so the row has a colour for each
    // region the picture draws.
    void SetUp() override {
        PictureFixture::SetUp();
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        ASSERT_EQ(window->Label2->text(), "Готово!");
    }

    // Read anew on each call because the placement moves with every zoom and drag.
    QPointF Centre(int region) const { return Picture()->Placement().Centres[region]; }

    // Sent straight to the picture at the given local point with a vertical angle delta; 120 is
    // one wheel notch, which the zoom test expects to give a zoom of 1.25.
    void Wheel(QPointF at, int delta) {
        QWheelEvent event(at, Picture()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Picture(), &event);
    }

    // A right click as the platform delivers it, which also raises the context menu, and a
    // click on the item of the menu that shows.
    void SaveThroughTheMenu(int item) {
        QMenu* menu = OpenContextMenu();
        ASSERT_NE(menu, nullptr);
        // Item 0 saves as PNG and item 1 as SVG, as the tests index them.
        ASSERT_GE(menu->actions().size(), 2);
        Choose(menu, item);
    }

    // The region's country in a saved picture has its colour.
    void ExpectDiscsOf(const QImage& saved, const std::string& what) {
        // The placement is worked out for the saved image's own device-independent size rather
        // than taken from the widget, whose size and zoom may differ from the file's.
        const MapScene::Placement placement =
            Picture()->Scene().Place(saved.deviceIndependentSize(), 1, QPointF());
        // 33 is the built-in map's region count.
        for (int v = 1; v <= 33; ++v) {
            EXPECT_EQ(RegionFill(saved, placement, v).rgb(),
                      ColourNumberFill(window->StringGrid2->Cells(v, 1).toInt()).rgb())
                << what << ": region " << v;
        }
    }
};

TEST_F(WindowPictureInput, TooltipNamesTheRegionAndItsColour) {
    const QPoint disc = Centre(20).toPoint();
    QTest::mouseMove(Picture(), disc);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), "Вершина 20: цвет " + window->StringGrid2->Cells(20, 1));
    // A region the last run did not colour.
    SetCount(34);
    Refresh();
    QTest::mouseMove(Picture(), Centre(34).toPoint() + QPoint(1, 0));
    // Waits on the text rather than on visibility, since the tooltip may still be showing from
    // region 20 and only its text changes.
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::text() == "Вершина 34: без цвета"; }));
}

TEST_F(WindowPictureInput, WheelZoomsAtTheMouseDragMovesDoubleClickFits) {
    const std::vector<QPointF> fitted = Picture()->Placement().Centres;
    const double radius = Picture()->Placement().Radius;
    const QPointF at = Centre(20);
    Wheel(at, 120);
    EXPECT_DOUBLE_EQ(Picture()->Zoom(), 1.25);
    // Three more notches on top of one: if each multiplies by 1.25, the zoom is 1.25^4, about
    // 2.44, hence the bound of 2.4.
    Wheel(at, 3 * 120);
    EXPECT_GT(Picture()->Zoom(), 2.4);
    // Zooming at the mouse keeps the point under it fixed, so region 20's centre stays within half
    // a pixel of where it was.
    EXPECT_NEAR(Centre(20).x(), at.x(), 0.5);
    EXPECT_NEAR(Centre(20).y(), at.y(), 0.5);
    EXPECT_GE(Picture()->Placement().Radius, radius);

    // A drag moves every centre by the drag's offset, checked on region 1, which is not under the
    // grip.
    const QPointF before = Centre(1);
    const QPoint grip = Centre(20).toPoint();
    QTest::mousePress(Picture(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(Picture(), grip + QPoint(30, 10));
    QTest::mouseRelease(Picture(), Qt::LeftButton, {}, grip + QPoint(30, 10));
    EXPECT_NEAR(Centre(1).x() - before.x(), 30, 0.5);
    EXPECT_NEAR(Centre(1).y() - before.y(), 10, 0.5);

    // A double click restores zoom 1 and exactly the fitted centres.
    QTest::mouseDClick(Picture(), Qt::LeftButton, {}, grip);
    EXPECT_EQ(Picture()->Zoom(), 1);
    EXPECT_EQ(Picture()->Placement().Centres, fitted);

    // Never smaller than fitted; a fitted picture does not move.
    Wheel(at, -240);
    // Zooming out past fitted stops at 1.
    EXPECT_EQ(Picture()->Zoom(), 1);
    QTest::mousePress(Picture(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(Picture(), grip + QPoint(30, 10));
    QTest::mouseRelease(Picture(), Qt::LeftButton, {}, grip + QPoint(30, 10));
    EXPECT_EQ(Picture()->Placement().Centres, fitted);
}

TEST_F(WindowPictureInput, KeysZoomMoveAndFit) {
    const std::vector<QPointF> fitted = Picture()->Placement().Centres;
    // Key presses go to the focused widget, so the picture takes focus first.
    Picture()->setFocus();
    QTest::keyClick(Picture(), Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(Picture()->Zoom(), 1.25);
    const QPointF before = Centre(1);
    QTest::keyClick(Picture(), Qt::Key_Left);
    EXPECT_GT(Centre(1).x(), before.x());
    // One minus undoes one plus, back to exactly 1.
    QTest::keyClick(Picture(), Qt::Key_Minus);
    EXPECT_EQ(Picture()->Zoom(), 1);
    QTest::keyClick(Picture(), Qt::Key_Plus);
    // Zero fits the picture again after zooming in.
    QTest::keyClick(Picture(), Qt::Key_0);
    EXPECT_EQ(Picture()->Placement().Centres, fitted);
    // Enter still presses Ok.
    QTest::keyClick(Picture(), Qt::Key_Return);
    EXPECT_EQ(window->Label2->text(), "Готово!");
}

TEST_F(WindowPictureInput, SavesAsPngAndSvgFromTheContextMenu) {
    QTemporaryDir folder;
    // Each format gets its own prompts object, so Asked and Errors hold only that save's dialogs.
    for (const QString format : {"png", "svg"}) {
        SCOPED_TRACE(format.toStdString());
        const QString path = folder.filePath("picture." + format);
        AnsweredPrompts prompts(path);
        SaveThroughTheMenu(format == "png" ? 0 : 1);
        ASSERT_EQ(prompts.Asked.size(), 1);
        EXPECT_TRUE(prompts.Asked[0].startsWith(format + " ")) << prompts.Asked[0].toStdString();
        EXPECT_TRUE(prompts.Errors.isEmpty()) << prompts.Errors.join('\n').toStdString();
        // The saved picture is at least 640 by 360 even when the widget is smaller; the PNG holds
        // twice that in pixels, so a device pixel ratio of 2 is set before it is read in
        // device-independent coordinates.
        const QSize size = Picture()->size().expandedTo(QSize(640, 360));
        QImage saved;
        if (format == "png") {
            ASSERT_TRUE(saved.load(path));
            EXPECT_EQ(saved.size(), size * 2);
            saved.setDevicePixelRatio(2);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            EXPECT_TRUE(text.contains("<title>Рисунок карты</title>"));
            QSvgRenderer renderer(text);
            ASSERT_TRUE(renderer.isValid());
            // The SVG is rendered onto a white image of the same logical size, so its fills are
            // read the same way as the PNG's.
            saved = QImage(size, QImage::Format_ARGB32);
            saved.fill(Qt::white);
            QPainter painter(&saved);
            renderer.render(&painter);
        }
        ExpectDiscsOf(saved, format.toStdString());
    }
}

TEST_F(WindowPictureInput, TellsWhyASaveFailedAndCancelsQuietly) {
    QTemporaryDir folder;
    // The folder does not exist, so the write fails and exactly one error naming the path is
    // expected, with no file left behind.
    const QString path = folder.filePath("no such folder/picture.png");
    {
        AnsweredPrompts prompts(path);
        SaveThroughTheMenu(0);
        ASSERT_EQ(prompts.Errors.size(), 1);
        EXPECT_TRUE(
            prompts.Errors[0].startsWith("Не удалось сохранить рисунок в файл «" + path + "»: "))
            << prompts.Errors[0].toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
    {
        // An empty path: the dialog is asked once, and no error follows.
        AnsweredPrompts prompts("");
        SaveThroughTheMenu(1);
        EXPECT_EQ(prompts.Asked.size(), 1);
        EXPECT_TRUE(prompts.Errors.isEmpty());
    }
}

// Over a read-only file, as a map is saved: the program asks, and replaces it only when the user
// agrees.
TEST_F(WindowPictureInput, ReplacesAReadOnlyFileOnlyWhenTheUserAgrees) {
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.png");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Readable by everyone, writable by no one.
    ASSERT_TRUE(old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Refused first, so the file still holds "old", which does not load as an image; then
    // accepted, so a PNG replaces it and loads.
    for (const bool replace : {false, true}) {
        AnsweredPrompts prompts(path);
        prompts.Replace = replace;
        SaveThroughTheMenu(0);
        ASSERT_EQ(prompts.Asked.size(), 2);
        EXPECT_EQ(prompts.Asked[1], "Файл «" + path + "» только для чтения. Заменить его новым?");
        EXPECT_TRUE(prompts.Errors.isEmpty()) << prompts.Errors.join('\n').toStdString();
        QImage saved;
        EXPECT_EQ(saved.load(path), replace);
    }
    // Even after being replaced, the file is left without write permission.
    EXPECT_EQ(QFile(path).permissions() &
                  (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

// Beside the map's file under its name, once the map came from one or went to one.
TEST_F(WindowPictureInput, SuggestsTheMapFilesNameAndFolder) {
    {
        // Before the map has come from or gone to a file, the suggestion is "карта" with no
        // folder.
        AnsweredPrompts prompts("");
        SaveThroughTheMenu(0);
        ASSERT_EQ(prompts.Asked.size(), 1);
        EXPECT_EQ(prompts.Asked[0], "png карта.png");
    }
    QTemporaryDir folder;
    const QString map = folder.filePath("queen8_8.col");
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("p edge 3 2\ne 1 2\ne 2 3\n");
    file.close();
    // Once the map is opened from a file, the suggestion takes that file's folder and base name
    // with the picture's extension.
    ASSERT_TRUE(window->OpenMap(QFile::encodeName(map).toStdString()));
    for (const QString format : {"png", "svg"}) {
        AnsweredPrompts prompts("");
        SaveThroughTheMenu(format == "png" ? 0 : 1);
        ASSERT_EQ(prompts.Asked.size(), 1);
        EXPECT_EQ(prompts.Asked[0], format + " " + folder.filePath("queen8_8." + format));
    }
    const QString saved = folder.filePath("other.col");
    // Saving the map under another name moves the suggestion to that name.
    ASSERT_TRUE(window->SaveMap(QFile::encodeName(saved).toStdString()));
    AnsweredPrompts prompts("");
    SaveThroughTheMenu(0);
    ASSERT_EQ(prompts.Asked.size(), 1);
    EXPECT_EQ(prompts.Asked[0], "png " + folder.filePath("other.png"));
}

TEST_F(WindowPictureInput, ScreenReaderHearsANameAndTheCounts) {
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), "Рисунок карты");
    // 33 regions and 73 borders in the built-in map.
    EXPECT_EQ(picture->text(QAccessible::Description), "Вершин: 33, границ: 73");
    // 2-1 a border, 1-3 a mark below the diagonal without its mirror; the colours of the run
    // belong to the map before.
    DrawMap(5, {{2, 1}, {1, 3}});
    // The description adds the count of unmirrored marks and, since the row's colours were
    // computed for the previous map, says so along with how many borders join regions of one
    // colour.
    EXPECT_EQ(picture->text(QAccessible::Description),
              "Вершин: 5, границ: 1, отметок ниже диагонали без пары: 1; раскраска прежней карты, "
              "границ между вершинами одного цвета: 0");
}

} // namespace
