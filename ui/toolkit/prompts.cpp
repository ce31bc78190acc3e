#include "prompts.h"

#include "core/files/atomic_file.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr const char* Title = "Задача о раскраске карты";

// The standard dialog, which asks before a file that exists is replaced; for a read-only one the
// program asks its own question instead, after it, so the user is never asked twice.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QString chosen = selectedFiles().value(0);
        const bool readOnly = acceptMode() == AcceptSave && !chosen.isEmpty() &&
                              IsReadOnlyFile(QFile::encodeName(chosen).toStdString());
        const bool confirming = !testOption(DontConfirmOverwrite);
        setOption(DontConfirmOverwrite, readOnly || !confirming);
        QFileDialog::accept();
        setOption(DontConfirmOverwrite, !confirming);
    }
};

QString Choose(QWidget* parent, const QString& title, const QString& suggested,
               const QString& filter, QFileDialog::AcceptMode mode, const QString& suffix) {
    FileDialog dialog(parent, title, suggested, filter);
    // A desktop's own dialog would speak the desktop's language, not the window's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!suffix.isEmpty()) {
        dialog.setDefaultSuffix(suffix);
    }
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

SaveAnswer AskToSave(QWidget* parent, const QString& name) {
    QMessageBox box(QMessageBox::Question, Title, "Сохранить изменения в «" + name + "»?",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText("Если их не сохранить, они пропадут.");
    // Qt's Russian calls Discard «Отклонить», which reads wrongly here; all three are named so
    // that the question reads the same with Qt's translations or without them.
    box.button(QMessageBox::Save)->setText("Сохранить");
    box.button(QMessageBox::Discard)->setText("Не сохранять");
    box.button(QMessageBox::Cancel)->setText("Отмена");
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

} // namespace

Prompts UserPrompts = {
    [](QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
        return Choose(parent, title, suggested, filter, QFileDialog::AcceptOpen, {});
    },
    [](QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
       const QString& suffix) {
        return Choose(parent, title, suggested, filter, QFileDialog::AcceptSave, suffix);
    },
    [](QWidget* parent, const QString& message) {
        QMessageBox box(QMessageBox::Warning, Title, message, QMessageBox::NoButton, parent);
        QPushButton* replace = box.addButton("Заменить", QMessageBox::AcceptRole);
        box.setDefaultButton(box.addButton("Отмена", QMessageBox::RejectRole));
        box.exec();
        return box.clickedButton() == replace;
    },
    [](QWidget* parent, const QString& message) { QMessageBox::warning(parent, Title, message); },
    [](QWidget* parent, const QString& message) {
        QMessageBox::information(parent, Title, message);
    },
    &AskToSave,
};
