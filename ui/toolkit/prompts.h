#pragma once

#include <QString>
#include <functional>

class QWidget;

// How the user answers the question whether to save changes before they would be lost.
enum class SaveAnswer { Save, Discard, Cancel };

// The modal questions the program asks and its message boxes, in one place. Tests replace them,
// so that no dialog waits for a hand that never comes.
struct Prompts {
    // A file to open, starting from suggested when it is not empty; filter as the file dialog
    // takes it. Empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter)>
        ChooseToOpen;
    // A file to save to, the same way; suffix is added to a name typed without one. A read-only
    // file chosen is not questioned here but by ReplaceReadOnly.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter, const QString& suffix)>
        ChooseToSave;
    // Whether to replace the read-only file the user chose to save to; message names it.
    std::function<bool(QWidget* parent, const QString& message)> ReplaceReadOnly;
    // A failure, shown until the user has read it.
    std::function<void(QWidget* parent, const QString& message)> ShowError;
    // Something the user should know of an action that succeeded, shown the same way.
    std::function<void(QWidget* parent, const QString& message)> ShowNotice;
    // Whether to save the changes to the file of this name before they are thrown away.
    std::function<SaveAnswer(QWidget* parent, const QString& name)> AskToSave;
};

// The standard file dialogs and message boxes.
extern Prompts UserPrompts;
