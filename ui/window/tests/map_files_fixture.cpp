#include "map_files_fixture.h"

#include "core/model/map_model.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <fcntl.h>
#include <unistd.h>

WindowState StateOf(TForm1& window) {
    WindowState state{{},
                      {},
                      VertexCount,
                      Adjacency,
                      Colours,
                      window.Edit1->text(),
                      window.UpDown1->Position(),
                      window.Button1->isEnabled(),
                      window.Label3->text(),
                      window.Label2->text(),
                      window.windowTitle(),
                      window.StringGrid1->ColCount(),
                      window.StringGrid1->RowCount()};
    for (int c = 0; c <= MaxVertexCount; ++c) {
        for (int r = 0; r <= MaxVertexCount; ++r) {
            state.Grid.append(window.StringGrid1->Cells(c, r));
        }
        state.Results.append(window.StringGrid2->Cells(c, 0));
        state.Results.append(window.StringGrid2->Cells(c, 1));
    }
    return state;
}

void WindowMapFiles::SetUp() {
    ASSERT_TRUE(folder.isValid());
    saved = UserPrompts;
    UserPrompts.ChooseToOpen = [this](QWidget*, const QString&, const QString&, const QString&) {
        return Take();
    };
    UserPrompts.ChooseToSave = [this](QWidget*, const QString&, const QString&, const QString&,
                                      const QString&) { return Take(); };
    UserPrompts.ShowError = [this](QWidget*, const QString& message) { errors.append(message); };
    UserPrompts.ReplaceReadOnly = [this](QWidget*, const QString& message) {
        readOnlyQuestions.append(message);
        return replaceReadOnly;
    };
    UserPrompts.ShowNotice = [this](QWidget*, const QString& message) { notices.append(message); };
    WindowFixture::SetUp();
    UserPrompts.AskToSave = [this](QWidget*, const QString& name) {
        questions.append(name);
        return answer;
    };
}

void WindowMapFiles::TearDown() {
    WindowFixture::TearDown();
    UserPrompts = saved;
}

QString WindowMapFiles::Take() {
    ++asked;
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString WindowMapFiles::Write(const QString& name, const std::string& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::string WindowMapFiles::Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

void WindowMapFiles::Open(const QString& path) {
    answers = {path};
    QTest::mouseClick(window->Button3, Qt::LeftButton);
}

std::string WindowMapFiles::WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = QFile::encodeName(folder.path()).toStdString() + "/" + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return path;
}

void WindowMapFiles::Save(const QString& path) {
    answers = {path};
    QTest::mouseClick(window->Button4, Qt::LeftButton);
}

std::set<std::pair<int, int>> WindowMapFiles::GridBorders() const {
    std::set<std::pair<int, int>> borders;
    for (int c = 1; c <= VertexCount; ++c) {
        for (int r = 1; r < c; ++r) {
            if (!window->StringGrid1->Cells(c, r).isEmpty()) {
                borders.insert({r, c});
            }
        }
    }
    return borders;
}

bool WindowMapFiles::DropOn(QWidget* widget, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = widget->mapTo(window.get(), widget->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &enter);
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window->windowHandle(), &leave);
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &drop);
    return drop.isAccepted();
}

std::vector<int> WindowMapFiles::Colour() {
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    if (window->RunProgress1->isVisible()) {
        QTest::mouseClick(window->RunProgress1->findChild<QPushButton*>("FinishButton"),
                          Qt::LeftButton);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Label2->text() == "Готово!"; }, 60000));
    std::vector<int> colours(VertexCount + 1, 0);
    for (int c = 1; c <= VertexCount; ++c) {
        colours[c] = window->StringGrid2->Cells(c, 1).toInt();
    }
    return colours;
}
