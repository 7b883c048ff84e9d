/*
 * Installs Qt's translation and the window's for the system locale, neither under C or English.
 * Qt's comes from Qt's translations path, and a failure there is ignored. The window's is loaded
 * from the first of two folders beside the program that has one.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace quarvel {

namespace {

// Where the window's .qm files are looked for, relative to the program.
QStringList translationFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.absoluteFilePath(QStringLiteral("../share/quarvel/translations")),
            program.absoluteFilePath(QStringLiteral("../translations"))};
}

bool installFrom(QCoreApplication& application, const QString& name, const QString& folder,
                 const QLocale& locale)
{
    // Parented to the application, so it lives as long as it; when loading fails the unique_ptr
    // deletes it at once.
    auto translator = std::make_unique<QTranslator>(&application);
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return false;
    application.installTranslator(translator.release());
    return true;
}

} // namespace

bool installWindowTranslation(QCoreApplication& application, const QString& folder,
                              const QLocale& locale)
{
    return installFrom(application, QStringLiteral("quarvel"), folder, locale);
}

void installTranslations(QCoreApplication& application)
{
    const QLocale locale;
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return;
    installFrom(application, QStringLiteral("qtbase"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath), locale);
    // Stops at the first folder that loads, so the installed folder wins over the build's.
    for (const QString& folder : translationFolders()) {
        if (installWindowTranslation(application, folder, locale))
            return;
    }
}

} // namespace quarvel
