#pragma once

#include "colouring_search.h"
#include "unit1.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// A fresh window per test, shown and active on the offscreen screen, with the editing state
// reset as at program start. Qt's warnings while it is built are kept for the tests to check.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QStringList& Warnings();
    // Runs between building the window and showing it, as the program's entry may.
    virtual void BeforeShow() {}

    std::unique_ptr<TForm1> window;
};

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
