#include "foundation/associationfichier.h"

#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

namespace {

int ExecuterOutil(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.setProgram(programme);
    p.setArguments(arguments);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    if (!p.waitForStarted(10000))
        return -1;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int Executer(const QString& programme, const QStringList& arguments)
{
    return ServiceExecuteurOutilBureau().Appeler(programme, arguments);
}

/// Letters and digits in lower case; anything else becomes "-".
QString Identifiant(const QString& texte)
{
    QString r;
    for (const QChar c : texte.toLower())
        r += (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ? c : u'-';
    return r;
}

QString ExtensionNue(const QString& extension)
{
    return extension.startsWith(u'.') ? extension.mid(1) : extension;
}

/// A value of a desktop entry's string key: no line breaks, "\" escaped.
QString ValeurBureau(const QString& texte)
{
    QString r;
    for (const QChar c : texte) {
        if (c == u'\\')
            r += QStringLiteral("\\\\");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u'\t')
            r += QStringLiteral("\\t");
        else
            r += c;
    }
    return r;
}

bool Ecrire(const QString& fichier, const QString& texte)
{
    try {
        EcrireFichierAtomique(fichier, texte.toUtf8());
        return true;
    } catch (const EErreurFichier&) {
        return false;
    }
}

} // namespace

TService<int(const QString& programme, const QStringList& arguments)>& ServiceExecuteurOutilBureau()
{
    static TService<int(const QString&, const QStringList&)> service(ExecuterOutil);
    return service;
}

QString TypeMimeAssociation(const QString& extension, const QString& typeName)
{
    return QStringLiteral("application/x-") + Identifiant(typeName) + u'-' + Identifiant(ExtensionNue(extension));
}

QString NomEntreeBureau(const QString& typeName)
{
    return QStringLiteral("ferolane-") + Identifiant(typeName) + QStringLiteral(".desktop");
}

QString TexteTypeMime(const QString& extension, const QString& typeName, const QString& description)
{
    QString texte;
    QXmlStreamWriter x(&texte);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("mime-info"));
    x.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    x.writeStartElement(QStringLiteral("mime-type"));
    x.writeAttribute(QStringLiteral("type"), TypeMimeAssociation(extension, typeName));
    x.writeTextElement(QStringLiteral("comment"), description);
    x.writeEmptyElement(QStringLiteral("glob"));
    x.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + ExtensionNue(extension).toLower());
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return texte;
}

QString ArgumentExecBureau(const QString& argument)
{
    // Inside quotes, '"', '`', '$' and '\' take a backslash; the string-value
    // escaping then doubles every backslash, and '%' is written "%%".
    QString cite;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            cite += u'\\';
        cite += c;
    }
    QString r = u'"' + cite + u'"';
    r.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    r.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return r;
}

QString TexteEntreeBureau(const QString& extension, const QString& typeName, const QString& programme,
                          const QString& description)
{
    QString exec = ArgumentExecBureau(programme);
    // The shell-free line breaks of a path would end the key early.
    exec.replace(u'\n', QStringLiteral("\\n"));
    exec.replace(u'\r', QStringLiteral("\\r"));
    return QStringLiteral("[Desktop Entry]\n") + QStringLiteral("Type=Application\n") + QStringLiteral("Name=") +
           ValeurBureau(typeName) + u'\n' + QStringLiteral("Comment=") + ValeurBureau(description) + u'\n' +
           QStringLiteral("Exec=") + exec + QStringLiteral(" %f\n") + QStringLiteral("MimeType=") +
           TypeMimeAssociation(extension, typeName) + QStringLiteral(";\n") + QStringLiteral("Terminal=false\n") +
           QStringLiteral("Categories=Graphics;Engineering;\n");
}

bool EcrireAssociation(const QString& extension, const QString& typeName, const QString& programme,
                       const QString& description)
{
    QTemporaryDir dossier;
    if (!dossier.isValid())
        return false;
    const QString type = TypeMimeAssociation(extension, typeName);
    // The tools want a vendor prefix on the names of the files they install.
    const QString fichierMime =
        dossier.filePath(QStringLiteral("ferolane-") + Identifiant(typeName) + u'-' +
                         Identifiant(ExtensionNue(extension)) + QStringLiteral(".xml"));
    const QString entree = NomEntreeBureau(typeName);
    const QString fichierEntree = dossier.filePath(entree);
    if (!Ecrire(fichierMime, TexteTypeMime(extension, typeName, description)) ||
        !Ecrire(fichierEntree, TexteEntreeBureau(extension, typeName, programme, description)))
        return false;
    const QString mode = QStringLiteral("--mode");
    const QString user = QStringLiteral("user");
    return Executer(QStringLiteral("xdg-mime"), {QStringLiteral("install"), mode, user, fichierMime}) == 0 &&
           Executer(QStringLiteral("xdg-desktop-menu"),
                    {QStringLiteral("install"), mode, user, QStringLiteral("--novendor"), fichierEntree}) == 0 &&
           Executer(QStringLiteral("xdg-mime"), {QStringLiteral("default"), entree, type}) == 0;
}
