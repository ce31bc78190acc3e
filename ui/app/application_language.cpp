#include "application_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SpeakRussian() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load("qtbase_ru", folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        qWarning("Qt's Russian translations (qtbase_ru) are not in %s: its dialogs speak English",
                 qPrintable(folder));
    }
}
