#include "ui/startup_look.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace {
// The icon font comes as TrueType, WOFF and WOFF2 files of one family, and the font database keeps
// the copy it registers last: the WOFF2, whose whole Brotli-packed file is unpacked when the first
// icon is drawn (the check mark of the login screen). The TrueType copy, registered after the
// system's fonts, is read as it lies on disk instead.
void preferTrueTypeIcons() {
    const QString file = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation,
        QStringLiteral("fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    if (file.isEmpty())
        return;
    (void)QFontDatabase::families();
    QFontDatabase::addApplicationFont(file);
}
} // namespace

void prepareLook(QGuiApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* toolkit = new QTranslator(&app);
    if (toolkit->load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
    QFont::insertSubstitution(QStringLiteral("Oxygen"), QStringLiteral("Oxygen-Sans"));
    preferTrueTypeIcons();
}
