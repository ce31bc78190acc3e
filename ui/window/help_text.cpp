#include "help_text.h"

#include <QFile>
#include <QStringList>

namespace {

// The licence's paragraphs, each line of one run together.
QString LicenceHtml(const QString& licence) {
    QString html;
    for (const QString& paragraph : licence.trimmed().split("\n\n")) {
        html += "<p>" + paragraph.simplified().toHtmlEscaped() + "</p>\n";
    }
    return html;
}

// The manual's parts as the build made them; "О программе" ends on its version, %1.
QString ManualHtml() {
    QFile file(":/help/help.html");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString HelpHtml(const QString& version, const QString& licence) {
    return ManualHtml().arg(version.toHtmlEscaped()) + LicenceHtml(licence);
}
