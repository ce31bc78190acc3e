/*
 * Builds MapFilePrompts, three callables for opening a map file, saving one and showing a warning.
 * Opening and saving both go through Choose, which sets up a modal file dialog for the given mode
 * and returns the chosen path.
 */
#include "file_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

const QString Filters = "Карты (*.col *.txt);;Все файлы (*)";

QString Choose(QWidget* parent, const QString& suggested, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent,
                       mode == QFileDialog::AcceptOpen ? "Открыть карту" : "Сохранить карту",
                       suggested, Filters);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that already exists, while saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        // A name typed without an ending is saved as a .col file, the format's usual one.
        dialog.setDefaultSuffix("col");
    }
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
    }
    // exec blocks until the dialog closes, and an empty string means the user cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

FilePrompts MapFilePrompts = {
    [](QWidget* parent, const QString& suggested) {
        return Choose(parent, suggested, QFileDialog::AcceptOpen);
    },
    [](QWidget* parent, const QString& suggested) {
        return Choose(parent, suggested, QFileDialog::AcceptSave);
    },
    [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, "Задача о раскраске карты", message);
    },
};
