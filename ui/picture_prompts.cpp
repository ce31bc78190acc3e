#include "picture_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

PicturePrompts MapPicturePrompts = {
    [](QWidget* parent, const QString& suggested, const QString& format) {
        QFileDialog dialog(parent, "Сохранить рисунок карты", suggested,
                           format == "svg" ? "Рисунки SVG (*.svg)" : "Рисунки PNG (*.png)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(format);
        dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    },
    [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, "Задача о раскраске карты", message);
    },
};
