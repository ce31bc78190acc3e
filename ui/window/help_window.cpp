#include "help_window.h"

#include "help_text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QString Licence() {
    QFile file(":/licence/LICENSE");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), text_(new QTextBrowser(this)) {
    setObjectName("HelpWindow");
    setWindowTitle("Справка — Задача о раскраске карты");
    setAttribute(Qt::WA_DeleteOnClose);
    text_->setObjectName("HelpText");
    text_->setHtml(HelpHtml(MAP_COLOURING_VERSION, Licence()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText("Закрыть");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(620, 560);
    text_->setFocus();
}
