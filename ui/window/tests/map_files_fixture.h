#pragma once

// The window with its file dialogs, message boxes and questions answered by the test,
// a folder of its own for the files, and the steps the tests of map files take.

#include "ui/testing/window_fixture.h"
#include "ui/toolkit/prompts.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Everything of the window that opening a map may change.
struct WindowState {
    QStringList Grid;
    QStringList Results;
    int Count;
    std::vector<std::vector<int>> Model;
    std::vector<int> ModelColours;
    QString Edit;
    int Position;
    bool OkEnabled;
    QString Colours;
    QString Status;
    QString Title;
    int Columns;
    int Rows;

    bool operator==(const WindowState&) const = default;
};

WindowState StateOf(TForm1& window);

class WindowMapFiles : public WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Each file dialog takes the next of the answers, or is cancelled once they are used up.
    QString Take();
    QString Write(const QString& name, const std::string& bytes);
    static std::string Read(const QString& path);
    // "Открыть карту..." and "Сохранить карту..." with the file chosen in their dialogs.
    void Open(const QString& path);
    void Save(const QString& path);
    // A file whose name is any bytes, for the window's own entry, which takes them so.
    std::string WriteBytes(const std::string& name, const std::string& bytes);
    bool OpenBytes(const std::string& path) { return window->OpenMap(path); }
    // The borders the grid shows, as the colouring reads them: marks above the diagonal.
    std::set<std::pair<int, int>> GridBorders() const;
    // Drags files over the widget and drops them, through the window as the platform delivers
    // them; whether the drop was taken.
    bool DropOn(QWidget* widget, const QList<QUrl>& urls);
    // Presses Ok and, if the run goes on, "К итогу"; then the colours shown.
    std::vector<int> Colour();

    QTemporaryDir folder;
    // The prompts as the program has them.
    Prompts saved;
    QStringList answers;
    QStringList errors;
    int asked = 0;
    // The answer to the question whether to save changes, and the files it named.
    SaveAnswer answer = SaveAnswer::Discard;
    QStringList questions;
    // The questions whether to replace a read-only file, and the answer to them.
    QStringList readOnlyQuestions;
    bool replaceReadOnly = false;
    QStringList notices;
};
