#pragma once

#include <QString>
#include <functional>

class QWidget;

// The window's modal questions about map files. Tests replace them, so that no dialog waits for
// a hand that never comes.
struct FilePrompts {
    // The file chosen, starting from suggested if it is not empty; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& suggested)> ChooseToOpen;
    std::function<QString(QWidget* parent, const QString& suggested)> ChooseToSave;
    // A failure, shown until the user has read it.
    std::function<void(QWidget* parent, const QString& message)> ShowError;
};

// The standard file dialogs and a warning box.
extern FilePrompts MapFilePrompts;
