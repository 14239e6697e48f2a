#include "shell/traductionsqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

TTraductionsQt::TTraductionsQt()
{
    // The translator installed last is asked first: Qt's catalogue, then the
    // complement.
    QCoreApplication::installTranslator(&FComplement);
    FCatalogueQt = FQt.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (FCatalogueQt)
        QCoreApplication::installTranslator(&FQt);
}

QString TTraductionsQt::TComplement::translate(const char* context, const char* sourceText, const char*, int) const
{
    // The type column of the file dialog names folders and the root with
    // these words, under a context that Qt 6.4's French catalogue does not
    // have. (Files show the desktop's description of their type.)
    if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
        return QString();
    if (std::strcmp(sourceText, "Folder") == 0)
        return QStringLiteral("Dossier");
    if (std::strcmp(sourceText, "Drive") == 0)
        return QStringLiteral("Lecteur");
    if (std::strcmp(sourceText, "Unknown") == 0)
        return QStringLiteral("Inconnu");
    return QString();
}
