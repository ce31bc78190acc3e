#pragma once

#include "core/search/colouring_search.h"
#include "ui/toolkit/prompts.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// A fresh window per test, shown and active on the offscreen screen, with the editing state
// reset as at program start. Qt's warnings while it is built are kept for the tests to check.
// A question whether to save changes, unless a test answers it itself, fails the test and is
// answered "Отмена", so that no box waits for a hand.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QStringList& Warnings();
    // Runs between building the window and showing it, as the program's entry may.
    virtual void BeforeShow() {}

    // What a user does in many tests. Steps the count to n with the up-down's keys.
    void SetCount(int n);
    // Every mark the grid stores goes, beyond the count too.
    void ClearMarks();
    // A map of n regions with just these marks, (column, row), and the tables refreshed, as
    // before pressing Ok.
    void DrawMap(int n, const std::vector<std::pair<int, int>>& marks);
    // Ok on a map of 40 regions with one border, whose run takes hours: its progress shows
    // until it is stopped.
    void StartLongRun();
    // Drags the bar under the adjacency grid by dy and lets go.
    void DragSplitter(int dy);
    // Until no button shows the press of its access key, so that the press has done what it does.
    void WaitForAccessKeyPresses();
    // Writes the text into a file of the name in a folder of the test's own and opens it in the
    // window; the file's path.
    QString OpenMapText(const QString& name, const QByteArray& text);

    std::unique_ptr<TForm1> window;

private:
    Prompts prompts_;
    std::unique_ptr<QTemporaryDir> folder_;
};

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
