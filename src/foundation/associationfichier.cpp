/*
 * Registers and reads the desktop association between a document extension and a program through
 * the XDG command-line tools. EcrireAssociation writes a shared-MIME package and a desktop entry
 * into a temporary folder, then runs xdg-mime and xdg-desktop-menu on them in a fixed order.
 * LireAssociation asks xdg-mime for the type's default entry, finds that file among the
 * applications folders and decodes its Exec key with CommandeExecBureau. Both reach the tools only
 * through the two TService objects, whose defaults run a QProcess with time limits.
 * VerifierAssociation chains the reading, a question to the user and the writing at start-up.
 */
#include "foundation/associationfichier.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <grp.h>
#include <unistd.h>
#include <vector>

namespace {

// Default of the executor service: it waits up to 10 s for the start and 60 s for the end. A tool
// that hangs is killed, and a tool that crashes also gives -1, so callers see either a real exit
// code or -1.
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
        // The short wait after the kill lets the process end before p goes out of scope.
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Same limits as ExecuterOutil, but standard error is kept apart so sortie holds only standard
// output, decoded in the local 8-bit encoding. sortie is left untouched when the tool could not
// start or timed out.
int LireOutil(const QString& programme, const QStringList& arguments, QString& sortie)
{
    QProcess p;
    p.setProgram(programme);
    p.setArguments(arguments);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start();
    if (!p.waitForStarted(10000))
        return -1;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    sortie = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

/// Runs one tool: true when it ended with 0. A tool that could not run
/// because it is missing leaves its name in `raison`.
bool Executer(const QString& programme, const QStringList& arguments, QString* raison)
{
    // Called through the service so tests can replace the tool. Every -1, whether the tool did not
    // start, timed out or crashed, is reported as a missing tool; a non-zero exit code only gives
    // false and leaves raison as it was.
    const int code = ServiceExecuteurOutilBureau().Appeler(programme, arguments);
    if (code == -1 && raison)
        *raison = RaisonOutilIntrouvable(programme);
    return code == 0;
}

/// Letters and digits in lower case; anything else becomes "-".
QString Identifiant(const QString& texte)
{
    QString r;
    // Only a–z and 0–9 pass after lowering, so letters with accents also become "-". Example: "Dv
    // 5.X" is lowered to "dv 5.x" and gives "dv-5-x".
    for (const QChar c : texte.toLower())
        r += (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ? c : u'-';
    return r;
}

QString ExtensionNue(const QString& extension)
{
    // Only one leading dot is taken off: ".dv5" and "dv5" both give "dv5".
    return extension.startsWith(u'.') ? extension.mid(1) : extension;
}

/// A value of a desktop entry's string key: no line breaks, "\" escaped.
QString ValeurBureau(const QString& texte)
{
    // Example: a description "a\b" followed by a line break is written as "a\\b\n", so the key
    // stays on one line.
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
        // Only EErreurFichier is turned into false, which stops EcrireAssociation before any tool
        // runs; other exceptions pass on to the caller.
        EcrireFichierAtomique(fichier, texte.toUtf8());
        return true;
    } catch (const EErreurFichier&) {
        return false;
    }
}

}  // namespace

TService<int(const QString& programme, const QStringList& arguments)>& ServiceExecuteurOutilBureau()
{
    // One instance for the whole program, created on first use with ExecuterOutil as its default.
    static TService<int(const QString&, const QStringList&)> service(ExecuterOutil);
    return service;
}

QString TypeMimeAssociation(const QString& extension, const QString& typeName)
{
    // ExtensionNue comes first; without it ".dv5" would give "-dv5" and so a doubled "--" in the
    // type.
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
    // The pattern is lower case, as the type is: ".DV5" gives "*.dv5".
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
    // Example: /opt/a$b becomes /opt/a\$b here, then "/opt/a\$b" once quoted, then "/opt/a\\$b"
    // after the doubling below. A "50%" becomes "50%%" inside the quotes.
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            cite += u'\\';
        cite += c;
    }
    QString r = u'"' + cite + u'"';
    // The doubling runs after the quoting, so it also doubles the backslashes just added;
    // CommandeExecBureau undoes the two layers in the reverse order.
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
    // Exec ends with %f so the desktop passes one local file. MimeType repeats the type that the
    // MIME package declares, which is what ties the two files together.
    return QStringLiteral("[Desktop Entry]\n") + QStringLiteral("Type=Application\n") + QStringLiteral("Name=")
           + ValeurBureau(typeName) + u'\n' + QStringLiteral("Comment=") + ValeurBureau(description) + u'\n'
           + QStringLiteral("Exec=") + exec + QStringLiteral(" %f\n") + QStringLiteral("MimeType=")
           + TypeMimeAssociation(extension, typeName) + QStringLiteral(";\n") + QStringLiteral("Terminal=false\n")
           + QStringLiteral("Categories=Graphics;Engineering;\n");
}

bool EcrireAssociation(const QString& extension, const QString& typeName, const QString& programme,
                       const QString& description, QString* raison)
{
    if (raison)
        raison->clear();
    // The folder and both files are removed when the function returns; the tools must install from
    // them before that.
    QTemporaryDir dossier;
    if (!dossier.isValid())
        return false;
    const QString type = TypeMimeAssociation(extension, typeName);
    // The tools want a vendor prefix on the names of the files they install.
    const QString fichierMime = dossier.filePath(QStringLiteral("ferolane-") + Identifiant(typeName) + u'-'
                                                 + Identifiant(ExtensionNue(extension)) + QStringLiteral(".xml"));
    // The same name is later given to "xdg-mime default", so the entry has to be installed under
    // this exact name, which is why --novendor is passed below.
    const QString entree = NomEntreeBureau(typeName);
    const QString fichierEntree = dossier.filePath(entree);
    if (!Ecrire(fichierMime, TexteTypeMime(extension, typeName, description))
        || !Ecrire(fichierEntree, TexteEntreeBureau(extension, typeName, programme, description)))
        return false;
    const QString mode = QStringLiteral("--mode");
    const QString user = QStringLiteral("user");
    // The order matters: the type and the entry must be installed before the entry can be made the
    // default. && stops at the first failing step, whose reason stays in raison.
    return Executer(QStringLiteral("xdg-mime"), {QStringLiteral("install"), mode, user, fichierMime}, raison)
           && Executer(QStringLiteral("xdg-desktop-menu"),
                       {QStringLiteral("install"), mode, user, QStringLiteral("--novendor"), fichierEntree}, raison)
           && Executer(QStringLiteral("xdg-mime"), {QStringLiteral("default"), entree, type}, raison);
}

TService<int(const QString& programme, const QStringList& arguments, QString& sortie)>& ServiceLectureOutilBureau()
{
    // One instance for the whole program, created on first use with LireOutil as its default.
    static TService<int(const QString&, const QStringList&, QString&)> service(LireOutil);
    return service;
}

// Example: the value "/opt/a\\$b" %f first loses one backslash in each pair and becomes
// "/opt/a\$b" %f. Then, inside the quotes, \$ gives $ and the space closes the argument. %f ends
// the command, which gives /opt/a$b.
QString CommandeExecBureau(const QString& exec)
{
    // The string-value escapes first, then the Exec rules: "%%" is "%", a
    // field code ends the command, quotes group, and inside them a backslash
    // takes the next character as it is.
    QString valeur;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // A backslash that is the last character goes to the else branch and is kept as it is.
        if (c == u'\\' && i + 1 < exec.size()) {
            const QChar n = exec[++i];
            // Any other escaped character stands for itself, so "\\" gives one backslash.
            valeur += n == u's'   ? QChar(u' ')
                      : n == u'n' ? QChar(u'\n')
                      : n == u't' ? QChar(u'\t')
                      : n == u'r' ? QChar(u'\r')
                                  : n;
        } else {
            valeur += c;
        }
    }
    QStringList arguments;
    QString courant;
    // dansArgument tells an empty quoted argument ("") apart from a plain run of spaces: only the
    // first is pushed as an empty argument.
    bool dansArgument = false;
    bool guillemets = false;
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const QChar c = valeur[i];
        if (guillemets) {
            if (c == u'"')
                guillemets = false;
            else if (c == u'\\' && i + 1 < valeur.size())
                courant += valeur[++i];
            else if (c == u'%' && i + 1 < valeur.size() && valeur[i + 1] == u'%')
                courant += valeur[++i];
            else
                courant += c;
            continue;
        }
        if (c == u'"') {
            guillemets = true;
            dansArgument = true;
        } else if (c == u' ' || c == u'\t') {
            if (dansArgument)
                arguments << courant;
            courant.clear();
            dansArgument = false;
        } else if (c == u'%' && i + 1 < valeur.size()) {
            const QChar code = valeur[++i];
            if (code == u'%') {
                courant += u'%';
                dansArgument = true;
            } else if (code == u'f' || code == u'F' || code == u'u' || code == u'U') {
                if (dansArgument)
                    arguments << courant;
                return arguments.join(u' ');
            }
            // Other field codes are dropped.
        } else {
            courant += c;
            dansArgument = true;
        }
    }
    // The value had no file or URL code: the result is empty even when a command was read.
    return QString();
}

bool LireAssociation(const QString& extension, const QString& typeName, QString& commande)
{
    commande.clear();
    QString sortie;
    const int code = ServiceLectureOutilBureau().Appeler(QStringLiteral("xdg-mime"),
                                                         {QStringLiteral("query"), QStringLiteral("default"),
                                                          TypeMimeAssociation(extension, typeName)},
                                                         sortie);
    // Only the first line of the output is taken as the entry's name.
    const QString entree = sortie.section(u'\n', 0, 0).trimmed();
    // A name that leaves the applications folders is no entry.
    if (code != 0 || entree.isEmpty() || entree.contains(u'/') || !entree.endsWith(QStringLiteral(".desktop")))
        return false;
    // locate gives the first match in the order of the applications folders, the user's own
    // folders first.
    const QString fichier = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entree);
    if (fichier.isEmpty())
        return false;
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool groupe = false;
    // At most 1 MiB (1 << 20 bytes) is read; a longer file is cut at that point.
    const QStringList lignes = QString::fromUtf8(f.read(1 << 20)).split(u'\n');
    for (const QString& brute : lignes) {
        const QString l = brute.trimmed();
        // Each group header sets groupe again, so only keys of [Desktop Entry] are looked at and
        // an Exec inside an action group is skipped.
        if (l.startsWith(u'[')) {
            groupe = l == u"[Desktop Entry]";
            continue;
        }
        if (groupe && l.startsWith(QStringLiteral("Exec"))) {
            const qsizetype egal = l.indexOf(u'=');
            // Skips keys that only start with Exec: for "Exec[fr]=..." the key is "Exec[fr]" and
            // the line is passed over.
            if (egal < 0 || l.left(egal).trimmed() != u"Exec")
                continue;
            // Upper case, so that VerifierAssociation can compare paths without regard to case.
            commande = CommandeExecBureau(l.mid(egal + 1).trimmed()).toUpper();
            return true;
        }
    }
    // The entry was found but its main group has no Exec key: true, with commande empty.
    return true;
}

bool EstAdministrateur()
{
    if (geteuid() == 0)
        return true;
    // With a null buffer, getgroups only gives the count. A count of zero, or an error, ends the
    // check with false.
    const int n = getgroups(0, nullptr);
    if (n <= 0)
        return false;
    // One extra slot in front holds the effective group, which getgroups may leave out of its
    // list.
    std::vector<gid_t> groupes(std::size_t(n) + 1);
    groupes[0] = getegid();
    // lus can be lower than n if the groups changed between the two calls; only the first lus + 1
    // slots are checked.
    const int lus = getgroups(n, groupes.data() + 1);
    if (lus < 0)
        return false;
    for (int i = 0; i <= lus; ++i) {
        // A group id that has no entry in the group database gives null and is skipped.
        const group* g = getgrgid(groupes[std::size_t(i)]);
        if (!g || !g->gr_name)
            continue;
        const QString nom = QString::fromLocal8Bit(g->gr_name);
        if (nom == u"sudo" || nom == u"wheel" || nom == u"admin")
            return true;
    }
    return false;
}

void VerifierAssociation(const QString& extension, const QString& typeName, const QString& description, bool& ADemander,
                         bool AAvecRelance, bool AActif)
{
    if (!AActif)
        return;
    QString commande;
    // The result is not checked: when the association cannot be read, commande stays empty and is
    // treated like no association.
    LireAssociation(extension, typeName, commande);
    const QString programme = FichierProgramme();
    // contains also accepts a command that only holds the path. An empty program path never
    // matches, so the question is asked in that case.
    if (!programme.isEmpty() && commande.contains(programme.toUpper()))
        return;
    const QString ext = ExtensionSansPoint(extension).toUpper();
    const QString cr = QStringLiteral("\r");
    // Paths are shown as they are: on this system their case matters.
    const QString question = QStringLiteral("Extension de fichier: ") + ext + cr
                             + QStringLiteral("Cette extension n'est pas associée à ce programme") + u'.' + cr + cr
                             + QStringLiteral("Pour information") + QStringLiteral(": ") + cr + cr
                             + QStringLiteral("Programme en cours de lancement") + QStringLiteral(": ") + cr
                             + QStringLiteral(" - ") + QStringLiteral("Nom") + QStringLiteral(": ")
                             + ExtraireNomFichier(programme) + cr + QStringLiteral(" - ")
                             + QStringLiteral("Chemin complet") + QStringLiteral(": ") + programme + cr + cr
                             + QStringLiteral("Programme actuellement associé par le bureau") + QStringLiteral(": ")
                             + cr + QStringLiteral(" - ")
                             + (commande.isEmpty() ? QStringLiteral("( Aucun )") : commande.toLower()) + cr + cr
                             + QStringLiteral("Voulez vous associer cette extension à ce programme")
                             + QStringLiteral(" ?");
    // Any answer other than Yes returns and leaves ADemander unchanged.
    if (AfficherMessageDlg(question, mtInformation, mbYes | mbNo, 0) != mrYes)
        return;
    QString raison;
    // A success, or a failure when AAvecRelance is false, ends here and leaves ADemander as it
    // was.
    if (EcrireAssociation(extension, typeName, programme, description, &raison) || !AAvecRelance)
        return;
    const QString relance = QStringLiteral("Impossible de réaliser l'association suivante: \r\rExtension: ")
                            + ExtensionAvecPoint(ExtensionSansPoint(extension)).toUpper() + cr
                            + QStringLiteral("Programme à associer") + QStringLiteral(": ") + programme + cr + cr
                            + (raison.isEmpty() ? QString() : raison + cr + cr)
                            + QStringLiteral("Voulez vous toujours essayer au prochain lancement")
                            + QStringLiteral(" ?");
    // This is the only path that sets ADemander: true when the user wants the check to run again
    // at the next start.
    ADemander = AfficherMessageDlg(relance, mtWarning, mbYes | mbNo, 0) == mrYes;
}
