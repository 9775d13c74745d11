#include "ui/startup_look.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void prepareLook(QGuiApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* toolkit = new QTranslator(&app);
    if (toolkit->load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
    QFont::insertSubstitution(QStringLiteral("Oxygen"), QStringLiteral("Oxygen-Sans"));
}
