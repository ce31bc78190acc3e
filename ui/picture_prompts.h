#pragma once

#include <QString>
#include <functional>

class QWidget;

// The modal questions the map's picture asks when it is saved. Tests replace them, so that no
// dialog waits for a hand that never comes.
struct PicturePrompts {
    // The file to save to, starting from suggested; format is "png" or "svg". Empty when the
    // user cancels.
    std::function<QString(QWidget* parent, const QString& suggested, const QString& format)>
        ChooseToSave;
    // A failure, shown until the user has read it.
    std::function<void(QWidget* parent, const QString& message)> ShowError;
};

// The standard file dialog and a warning box.
extern PicturePrompts MapPicturePrompts;
