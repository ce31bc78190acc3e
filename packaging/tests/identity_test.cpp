// The program's identity against its installed files: the desktop entry its windows name, the
// class the entry expects of them, and a window icon of the very pictures the entry's icon
// installs.
#include "ui/app/application_identity.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QString EntryValue(const QString& key) {
    QFile entry(DESKTOP_ENTRY);
    EXPECT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (line.startsWith(key.toUtf8() + '=')) {
            return QString::fromUtf8(line.mid(key.size() + 1));
        }
    }
    return {};
}

TEST(ApplicationIdentity, MatchesTheDesktopEntry) {
    SetApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName() + ".desktop",
              QString(DESKTOP_ENTRY).section('/', -1));
    EXPECT_EQ(QCoreApplication::applicationName(), EntryValue("StartupWMClass"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), EntryValue("Icon"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), PROJECT_VERSION);
}

TEST(ApplicationIdentity, ShowsTheInstalledIconPictures) {
    SetApplicationIdentity();
    const QIcon icon = QApplication::windowIcon();
    for (const QString& size : QString(ICON_SIZES).split(' ')) {
        const QString path =
            QString("%1/%2x%2/apps/%3.png").arg(ICON_DIR, size, EntryValue("Icon"));
        const QImage installed(path);
        ASSERT_FALSE(installed.isNull()) << path.toStdString();
        // Compared as the pixmap holds them, with the colours premultiplied by the alpha.
        EXPECT_EQ(icon.pixmap(installed.size()).toImage(),
                  installed.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << size.toStdString();
    }
}

} // namespace
