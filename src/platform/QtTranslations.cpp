/*
 * Loads Qt's own Japanese catalogue from Qt's installed translations folder and installs it into
 * the application.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTranslations {

bool install(QCoreApplication &application)
{
    // Parented to the application, so an installed translator lives as long as the application
    // does.
    auto *translator = new QTranslator(&application);
    // "qt_ja" names the catalogues of every installed Qt module.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure it is deleted at once, so nothing unused stays attached.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace QtTranslations
