/*
 * Gathers the program's file helpers. Opening files, programs, web links and the help file goes
 * through two services, ServiceOuvrirUrl and ServiceDemarrerProgramme, reached by the wrappers
 * OuvrirUrlSysteme and DemarrerSysteme. Most checks show their own warning box and return false,
 * so callers only test the result. Path helpers accept both "/" and "\" as separators. A folder
 * counts as writable only if a scratch file can really be created in it, and the errno of that
 * attempt becomes the reason shown to the user.
 */
#include "foundation/fichiers.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/dates.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/messages.h"
#include "foundation/ouvreurbureau.h"
#include "foundation/raisonsysteme.h"
#include "foundation/verroudocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>

// The fixed French text that ServiceOuvrirUrl puts first in its box when a web link cannot be
// opened.
ENavigateurIntrouvable::ENavigateurIntrouvable() : EDravolin(QStringLiteral("Navigateur Internet non trouvé"))
{
}

namespace {

// Line break of every message text built here; two in a row leave a blank line in the box.
const QString CR = QStringLiteral("\r");

bool OuvrirUrlSysteme(const QUrl& url)
{
    return ServiceOuvrirUrl().Appeler(url);
}

bool DemarrerSysteme(const QString& programme, const QStringList& arguments, const QString& dossierTravail)
{
    return ServiceDemarrerProgramme().Appeler(programme, arguments, dossierTravail);
}

// Both separators count, so a mixed path splits the same way either form is written: in "a\b/c"
// the first separator is at 1 and the last at 3.
bool EstSeparateur(QChar c)
{
    return c == u'/' || c == u'\\';
}

qsizetype PremierSeparateur(const QString& chemin)
{
    for (qsizetype i = 0; i < chemin.size(); ++i)
        if (EstSeparateur(chemin[i]))
            return i;
    return -1;
}

// Scans from the end and returns -1 when there is none; callers add 1, so ExtraireNomFichier then
// keeps the whole path and ExtraireDossier returns an empty one.
qsizetype DernierSeparateur(const QString& chemin)
{
    for (qsizetype i = chemin.size() - 1; i >= 0; --i)
        if (EstSeparateur(chemin[i]))
            return i;
    return -1;
}

// A regular file with an execute permission; a folder with the execute bit is not a program.
bool EstProgramme(const QFileInfo& fi)
{
    return fi.isFile() && fi.isExecutable();
}

/// Opens an existing file as the desktop would on a double click: a program
/// file runs, anything else goes to its handler.
bool OuvrirFichier(const QString& fichier, const QStringList& arguments)
{
    const QFileInfo fi(fichier);
    // A missing file returns false with no message; the callers that want a box check with
    // FichierExiste first.
    if (!fi.exists())
        return false;
    // A program is started by its absolute path with the arguments and no working folder; any
    // other file goes to the desktop as a file URL, and the arguments are dropped.
    if (EstProgramme(fi))
        return DemarrerSysteme(fi.absoluteFilePath(), arguments, QString());
    return OuvrirUrlSysteme(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

/// What xdg-open is asked to open when it is started as a program: a web
/// link, or a file by its absolute path; invalid otherwise.
QUrl CibleOuvreur(const QString& argument)
{
    // A relative name that is not a web or mail link gives an invalid URL, so
    // ServiceDemarrerProgramme starts xdg-open as an ordinary program.
    if (QFileInfo(argument).isAbsolute())
        return QUrl::fromLocalFile(argument);
    return UrlLienInternet(argument);
}

QString MessageIntrouvable(const QString& chemin, const QString& cause)
{
    // Gives `" chemin "`, a blank line, then the cause and a full stop, e.g. `" /a/b "\r\rCe
    // fichier est introuvable.`
    return QStringLiteral("\" ") + chemin + QStringLiteral(" \"") + CR + CR + cause + u'.';
}

}  // namespace

TService<bool(const QUrl& url)>& ServiceOuvrirUrl()
{
    // Built on the first call; every later call returns the same object by reference.
    static TService<bool(const QUrl&)> service([](const QUrl& url) {
        const QString outil = QStringLiteral("xdg-open");
        const QString ouvreur = QStandardPaths::findExecutable(outil);
        // Without xdg-open the desktop takes nothing, whatever the document:
        // the user must learn which tool is missing.
        QString raison = ouvreur.isEmpty() ? RaisonOutilIntrouvable(outil) : QString();
        // DemarrerOuvreurBureau gets the address of raison, so the reason for a failed start lands
        // in the text of the boxes below.
        if (raison.isEmpty() && DemarrerOuvreurBureau(ouvreur, url, &raison))
            return true;
        // A web link: the browser not found, as when the opener fails later,
        // and why, in one box (the link's opener adds none).
        if (!url.isLocalFile()) {
            // An error box for a web link, but only a warning for a local file (below), quoted as
            // in MessageIntrouvable.
            AfficherMessageDlg(ENavigateurIntrouvable().Message() + CR + raison, mtError, mbOK, 0);
            return false;
        }
        AfficherMessageDlg(QStringLiteral("\" ") + url.toLocalFile() + QStringLiteral(" \"") + CR + CR + raison,
                           mtWarning, mbOK, 0);
        return false;
    });
    return service;
}

TService<bool(const QString& programme, const QStringList& arguments, const QString& dossierTravail)>&
ServiceDemarrerProgramme()
{
    static TService<bool(const QString&, const QStringList&, const QString&)> service(
        [](const QString& programme, const QStringList& arguments, const QString& dossierTravail) {
            // xdg-open chosen as a program (the text editor of the options)
            // fails as the desktop's opener does: its end is watched.
            if (QFileInfo(programme).fileName() == u"xdg-open" && arguments.size() == 1)
                if (const QUrl cible = CibleOuvreur(arguments.front()); cible.isValid())
                    return DemarrerOuvreurBureau(programme, cible);
            // Detached: the result only tells whether the process started, not how it ends.
            return QProcess::startDetached(programme, arguments, dossierTravail);
        });
    return service;
}

// --- File and folder checks ---

bool FichierExiste(const QString& fichier)
{
    const QFileInfo fi(fichier);
    // Any existing entry that is not a folder passes, a device or a link to a file included; an
    // empty name or a folder shows the warning.
    if (!fichier.isEmpty() && fi.exists() && !fi.isDir())
        return true;
    AfficherMessageDlg(MessageIntrouvable(fichier, QStringLiteral("Ce fichier est introuvable")), mtWarning, mbOK, 0);
    return false;
}

bool DossierExiste(const QString& dossier)
{
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir())
        return true;
    AfficherMessageDlg(MessageIntrouvable(dossier, QStringLiteral("Ce dossier est introuvable")), mtWarning, mbOK, 0);
    return false;
}

// true means "do not open": the file is open here or elsewhere and the user answered No. false
// means go on, with the lock moved into *verrou when the caller gave one.
bool FichierDejaOuvert(const QStringList& liste, const QString& nom, TVerrouDocument* verrou)
{
    // The same file by another path (a link, "..", a hard link) is the same
    // document. A new document's name in the list is a name, not a file.
    const auto meme = [&nom](const QString& f) {
        // Two absolute paths are compared as files by MemeFichier. Otherwise the cleaned texts are
        // compared, so "./Nouveau1" and "Nouveau1" match.
        return QDir::isAbsolutePath(f) && QDir::isAbsolutePath(nom) ? MemeFichier(f, nom)
                                                                    : QDir::cleanPath(f) == QDir::cleanPath(nom);
    };
    const bool ici = std::any_of(liste.begin(), liste.end(), meme);
    // Taken before anything else, not only looked at: of two programs
    // opening the document at the same moment, the one that does not get it
    // asks. The caller keeps it until its window has taken it over.
    TVerrouDocument pris(nom);
    // Neither in the list nor held by another program: no question is asked and the lock goes to
    // the caller.
    if (!ici && !pris.TenuAilleurs()) {
        if (verrou)
            *verrou = std::move(pris);
        return false;
    }
    const QString texte = QStringLiteral("\" ") + nom + QStringLiteral(" \"") + CR + CR
                          + QStringLiteral("Ce fichier est déjà ouvert") + u'.' + CR + CR
                          + QStringLiteral("Il est déconseillé d'ouvrir 2 fois le même fichier") + u'.' + CR
                          + QStringLiteral("Certaines modifications peuvent être perdues") + u'.' + CR
                          + QStringLiteral("( ") + QStringLiteral("le dernier fichier sauvé écrasant l'autre")
                          + QStringLiteral("...") + QStringLiteral(" )") + CR + CR + QStringLiteral("Poursuivre  ?");
    // No keeps the document from opening; Yes goes on as for a file that is not open and hands
    // over what was taken.
    if (AfficherMessageDlg(texte, mtWarning, mbYes | mbNo, 0) == mrNo)
        return true;
    if (verrou)
        *verrou = std::move(pris);
    return false;
}

// Rules are tried in order and only the first failure is worded: "a.b.c" fails for its two dots,
// "x/y" for a forbidden character, and "a,b" passes.
bool NomFichierValide(const QString& nom, QString& message)
{
    if (nom.isEmpty()) {
        message = QStringLiteral("Ce nom est vide");
        return false;
    }
    // Built once, on the first call.
    static const QString interdits = QStringLiteral("\"*/:<>?\\|");
    for (QChar c : nom)
        if (interdits.contains(c)) {
            message = QStringLiteral("Ce nom comporte des caractères non valides ( /,\\,:,*,?,") + u'"'
                      + QStringLiteral(",<,>,| )");
            return false;
        }
    if (nom.count(u'.') >= 2) {
        message = QStringLiteral("Ce nom comporte 2 points");
        return false;
    }
    if (nom.count(u',') >= 2) {
        message = QStringLiteral("Ce nom comporte 2 virgules");
        return false;
    }
    return true;
}

bool VerifierNomFichier(const QString& fichier)
{
    // Only the last name of the path is checked; the folders on the way may hold any character.
    const QString nom = ExtraireNomFichier(fichier);
    QString raison;
    if (NomFichierValide(nom, raison))
        return true;
    AfficherMessageDlg(nom + QStringLiteral(": ") + QStringLiteral("Ce nom de fichier n'est pas valide") + u'.' + CR
                           + QStringLiteral("L'utilisation de ce nom est déconseillée") + u'.' + CR
                           + QStringLiteral("( ") + raison + QStringLiteral(" )"),
                       mtWarning, mbOK, 0);
    return false;
}

// --- Names and extensions ---

QString ExtraireExtension(const QString& chemin)
{
    // A dot only counts when no separator follows it: "/a.b/c" has no extension, "/a/c.txt" gives
    // ".txt", and ".bashrc" is all extension.
    const qsizetype point = chemin.lastIndexOf(u'.');
    if (point < 0 || DernierSeparateur(chemin) > point)
        return QString();
    return chemin.mid(point);
}

QString ExtraireNomFichier(const QString& chemin)
{
    // Everything after the last separator: "d/f.txt" gives "f.txt". ExtraireDossier keeps "d/"
    // with its separator, or returns "" when there is none.
    return chemin.mid(DernierSeparateur(chemin) + 1);
}

QString ExtraireDossier(const QString& chemin)
{
    return chemin.left(DernierSeparateur(chemin) + 1);
}

QString NomSansExtension(const QString& nom)
{
    const QString ext = ExtraireExtension(nom);
    if (ext.isEmpty())
        return nom;
    QString r = nom;
    r.remove(r.indexOf(ext), ext.size());
    return r;
}

QString NomFichierSansExtension(const QString& chemin)
{
    const QString nom = ExtraireNomFichier(chemin);
    // Keeps the characters of the name before its extension: "/d/f.txt" gives "f".
    return nom.left(nom.size() - ExtraireExtension(nom).size());
}

QString ExtensionSansPoint(const QString& ext)
{
    return ext.startsWith(u'.') ? ext.mid(1) : ext;
}

QString ExtensionAvecPoint(const QString& ext)
{
    // An empty extension stays empty instead of becoming a lone ".".
    if (ext.isEmpty() || ext.startsWith(u'.'))
        return ext;
    return u'.' + ext;
}

QString AjouterExtension(const QString& nom, const QString& ext)
{
    // The extension is added unless ExtraireExtension already reads it from the name, as judged by
    // SameText.
    return SameText(ExtraireExtension(nom), ext) ? nom : nom + ext;
}

// --- Folder separators and display forms ---

QString CheminLocal(const QString& chemin)
{
    QString r = chemin;
    // Every backslash becomes "/"; the path is otherwise unchanged.
    return r.replace(u'\\', u'/');
}

void AjouterAntislashFinal(QString& chemin)
{
    // An empty path stays empty; turning it into "/" would name the root instead of the current
    // folder.
    if (!chemin.isEmpty() && !EstSeparateur(chemin.back()))
        chemin += u'/';
}

void SupprimerAntislashFinal(QString& chemin)
{
    // Length above 1, so that "/" stays the root.
    if (chemin.size() > 1 && EstSeparateur(chemin.back()))
        chemin.chop(1);
}

bool EstCheminReseau(const QString& chemin)
{
    // A network path begins with two separators of the same kind, "\\" or "//".
    return chemin.startsWith(QStringLiteral("\\\\")) || chemin.startsWith(QStringLiteral("//"));
}

QString RaccourcirChemin(const QString& chemin)
{
    const qsizetype premier = PremierSeparateur(chemin);
    if (premier < 0)
        return chemin;
    // Keeps the first name with its separator, then "...", then the last separator onward:
    // "/home/u/docs/f.txt" gives "/.../f.txt".
    return chemin.left(premier + 1) + QStringLiteral("...") + chemin.mid(DernierSeparateur(chemin));
}

QString RaccourcirNomFichier(const QString& chemin)
{
    return chemin.size() <= 50 ? chemin : RaccourcirChemin(chemin);
}

QString RaccourcirDossier(const QString& dossier)
{
    if (dossier.size() <= 40)
        return dossier;
    QString sansFin = dossier;
    SupprimerAntislashFinal(sansFin);
    const qsizetype dernier = DernierSeparateur(sansFin);
    // If the sizes are equal, nothing was chopped, so the folder had no trailing separator.
    if (dernier < 0 || sansFin.size() == dossier.size())
        return dossier;  // one name only, or no trailing separator: nothing to keep apart
    // "/home/utilisateur/documents/projets/archives/2020/" is 50 characters long. RaccourcirChemin
    // gives "/.../", then the last name and the final separator follow, giving "/.../2020/".
    return RaccourcirChemin(dossier) + sansFin.mid(dernier + 1) + dossier.back();
}

bool SeparerAuPremierCaractere(const QString& chemin, QString& debut, QString& reste, QChar c)
{
    // Splits at the first occurrence only: "a/b/c" gives "a" and "b/c". When c is absent, both
    // outputs are cleared.
    const qsizetype p = chemin.indexOf(c);
    if (p < 0) {
        debut.clear();
        reste.clear();
        return false;
    }
    debut = chemin.left(p);
    reste = chemin.mid(p + 1);
    return true;
}

bool SeparerAuPremierAntislash(const QString& chemin, QString& debut, QString& reste)
{
    return SeparerAuPremierCaractere(chemin, debut, reste, u'\\');
}

bool SeparerAuPremierSlash(const QString& chemin, QString& debut, QString& reste)
{
    return SeparerAuPremierCaractere(chemin, debut, reste, u'/');
}

bool SeparerAuPremierSeparateur(const QString& chemin, QString& debut, QString& reste)
{
    // "/" as soon as the path holds one anywhere, else "\".
    return SeparerAuPremierCaractere(chemin, debut, reste, chemin.contains(u'/') ? u'/' : u'\\');
}

// --- Writable folders ---

namespace {

/// 0 when a new file can be created in the folder, else the system's reason
/// (errno) why not.
int RefusCreationDansDossier(const QString& dossier)
{
    // A uniquely named scratch file, so that a file left by someone else cannot
    // make a writable folder look read-only.
    QString d = dossier.isEmpty() ? QStringLiteral(".") : dossier;
    // The separator makes the template name a file inside the folder rather than a sibling whose
    // name starts with the folder's.
    AjouterAntislashFinal(d);
    // QTemporaryFile removes its file when it is destroyed, so the check leaves nothing behind.
    QTemporaryFile essai(d + QStringLiteral("chk_XXXXXX.tmp"));
    // Cleared so that a value left by an earlier call cannot pass for this open's reason.
    errno = 0;
    if (essai.open())
        return 0;
    // An open that fails without setting errno counts as EACCES, which is then worded as
    // read-only.
    return errno != 0 ? errno : EACCES;
}

}  // namespace

bool DossierInscriptible(const QString& dossier)
{
    return RefusCreationDansDossier(dossier) == 0;
}

QString RaisonDossierNonInscriptible(const QString& dossier)
{
    const int refus = RefusCreationDansDossier(dossier);
    if (refus == 0)
        return QString();
    // Read-only only when the folder or its disk refuses writing; a path
    // through a file, a missing folder or a full disk says so instead.
    if (refus == EACCES || refus == EPERM || refus == EROFS)
        return QStringLiteral("Ce dossier est en lecture seule");
    return RaisonSysteme(refus);
}

bool DossierExisteEtInscriptible(const QString& dossier)
{
    // A missing folder is false here without any attempt to create a file in it.
    return QFileInfo(dossier).isDir() && DossierInscriptible(dossier);
}

QString TexteDossierNonInscriptible(const QString& dossier)
{
    const QString raison = RaisonDossierNonInscriptible(dossier);
    if (raison.isEmpty())
        return QString();
    return dossier + QStringLiteral(": ") + CR + CR + raison + u'.' + CR
           + QStringLiteral("La sauvegarde du fichier ne peut être réalisée.");
}

// true for any refusal, a missing folder or a full disk included, not only a read-only one; the
// box names the actual reason.
bool DossierLectureSeule(const QString& dossier, bool avecMessage)
{
    const QString texte = TexteDossierNonInscriptible(dossier);
    if (texte.isEmpty())
        return false;
    if (avecMessage)
        AfficherMessageDlg(texte, mtWarning, mbOK, 0);
    return true;
}

bool DossierFichierInscriptible(const QString& fichier, bool avecMessage)
{
    // The folder of a bare name is "", which the check reads as ".", the current folder.
    return !DossierLectureSeule(ExtraireDossier(fichier), avecMessage);
}

bool SupprimerDossier(const QString& dossier, int& code)
{
    const QFileInfo fi(dossier);
    // An empty or missing folder returns false without setting code.
    if (dossier.isEmpty() || !fi.isDir())
        return false;
    QString chemin = dossier;
    // Without the trailing separator, a link to a folder is tested and removed as the link itself.
    SupprimerAntislashFinal(chemin);

    // Never the root, the home folder or a folder that holds it, whether named
    // directly or through a link.
    const QString maison = QFileInfo(QDir::homePath()).canonicalFilePath();
    for (const QString& p : {QDir::cleanPath(fi.absoluteFilePath()), fi.canonicalFilePath()}) {
        // With the home folder at "/home/u", "/home" is refused because "/home/u" starts with
        // "/home/", while "/home/us" is not refused.
        if (p.isEmpty() || p == QStringLiteral("/") || maison == p || maison.startsWith(p + u'/')) {
            code = CodeSuppressionRefusee;
            return false;
        }
    }
    // A link to a folder is removed as a link: what it points to stays.
    const bool ok = QFileInfo(chemin).isSymLink() ? QFile::remove(chemin) : QDir(chemin).removeRecursively();
    code = ok ? CodeSuppressionReussie : CodeSuppressionEchouee;
    return ok;
}

void AjouterSousDossiers(QStringList& liste, const QString& dossier)
{
    const QDir d(dossier);
    if (dossier.isEmpty() || !d.exists())
        return;
    QString base = dossier;
    AjouterAntislashFinal(base);
    // Sorted by name, case ignored. Names starting with "." are skipped below, and each name found
    // is added as a full path.
    const QStringList noms = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                         QDir::Name | QDir::IgnoreCase);
    for (const QString& nom : noms)
        if (!nom.startsWith(u'.'))
            liste.append(base + nom);
}

QStringList LignesErreurAccesDossier(const QString& dossier, int code)
{
    // Each field Champs gives from the path becomes a line ending with the path's own separator,
    // so a long folder spreads over several lines.
    QStringList lignes{QStringLiteral("Accès impossible"), QStringLiteral("au dossier: ")};
    const QChar sep = dossier.contains(u'/') ? u'/' : u'\\';
    for (const QString& partie : Champs(dossier, sep))
        lignes.append(partie + sep);
    lignes << QStringLiteral("Vérifier les options:") << QStringLiteral("Onglet Dossier")
           << QStringLiteral("et relancer le logiciel.") << QStringLiteral("Code d'erreur: ") + QString::number(code);
    return lignes;
}

void AjouterDossiersEmpreintes(QStringList& liste)
{
    // The subfolders of the three folders of the options, in that order. An empty or missing
    // folder adds nothing.
    AjouterSousDossiers(liste, OptionDossier.MK_RepEmp1);
    AjouterSousDossiers(liste, OptionDossier.MK_RepEmp2);
    AjouterSousDossiers(liste, OptionDossier.MK_RepEmp3);
}

// --- Command line ---

QStringList ParametresLigneCommande()
{
    // Before the application object exists there is no argument list to read, so the result is
    // empty. Once it exists, mid(1) drops the program's own path.
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::arguments().mid(1);
}

bool FichierLigneCommande(QString& fichier, const QString& extension)
{
    return FichierLigneCommande(ParametresLigneCommande(), fichier, extension);
}

bool FichierLigneCommande(const QStringList& parametres, QString& fichier, const QString& extension)
{
    // Each parameter is already one path, however many spaces it holds; the
    // first one that names the extension is the document.
    if (parametres.isEmpty() || extension.isEmpty())
        return false;
    // The first parameter holding the extension anywhere decides. With ".txt", {"notes.txt.bak",
    // "a.txt"} sets fichier to "notes.txt.bak" and returns false, and "a.txt" is never looked at.
    for (const QString& p : parametres) {
        if (!p.contains(extension, Qt::CaseInsensitive))
            continue;
        fichier = p;
        return QFileInfo(p).isFile() && SameText(ExtraireExtension(p), extension);
    }
    return false;
}

bool ValeurApresParametre(const QString& parametre, QString& valeur)
{
    return ValeurApresParametre(ParametresLigneCommande(), parametre, valeur);
}

bool ValeurApresParametre(const QStringList& parametres, const QString& parametre, QString& valeur)
{
    // The parameters are joined with spaces and the value is everything after the first match, to
    // the end: {"-lang", "fr", "x"} with "-lang" gives " fr x".
    const QString ligne = parametres.join(u' ');
    const qsizetype p = parametre.isEmpty() ? -1 : ligne.indexOf(parametre, 0, Qt::CaseInsensitive);
    valeur = p < 0 ? QString() : ligne.mid(p + parametre.size());
    return p >= 0;
}

bool LigneCommandeContient(const QString& texte)
{
    return LigneCommandeContient(ParametresLigneCommande(), texte);
}

bool LigneCommandeContient(const QStringList& parametres, const QString& texte)
{
    // The parameters are joined, so the text may span two of them; case is ignored.
    return parametres.join(u' ').contains(texte, Qt::CaseInsensitive);
}

// --- Programs, documents and links ---

bool LancerProgramme(const QString& fichier)
{
    return OuvrirFichier(fichier, {});
}

bool ExecuterProgramme(const QString& programme, const QStringList& parametres)
{
    // A missing program gets FichierExiste's box; the execution error box is only for a start that
    // fails.
    if (!FichierExiste(programme))
        return false;
    if (OuvrirFichier(programme, parametres))
        return true;
    AfficherMessageDlg(QStringLiteral("Erreur d'éxécution: ") + CR + CR + programme + u' ' + parametres.join(u' '),
                       mtWarning, mbOK, 0);
    return false;
}

bool ExecuterProgramme(const QString& programme, const QString& parametres)
{
    // splitCommand splits at spaces but keeps quoted parts whole: `-a "b c"` gives "-a" and "b c".
    return ExecuterProgramme(programme, QProcess::splitCommand(parametres));
}

void AfficherIntrouvableDansDossiers(const QString& programme, const QString& dossier)
{
    AfficherMessageDlg(QStringLiteral("Erreur d'éxécution: ") + CR + CR + programme + QStringLiteral(": ") + CR + CR
                           + QStringLiteral("Ce fichier est introuvable") + u'.' + CR + CR + CR
                           + QStringLiteral("Informations supplémentaires sur l'erreur") + QStringLiteral(": ") + CR
                           + QStringLiteral("Nom du fichier") + QStringLiteral(": ") + ExtraireNomFichier(programme)
                           + CR + QStringLiteral("Dossiers de recherche") + QStringLiteral(": ") + CR
                           + QStringLiteral(" - ") + ExtraireDossier(programme) + CR + QStringLiteral(" - ") + dossier,
                       mtWarning, mbOK, 0);
}

bool OuvrirAvecProgramme(const QString& programme, const QString& document, QString& commande)
{
    // A missing document gets FichierExiste's box. A programme that is not a file leaves the
    // document to its desktop handler, and commande is left unchanged.
    if (!FichierExiste(document))
        return false;
    if (!QFileInfo(programme).isFile())
        return OuvrirFichier(document, {});
    // Built only to be shown in the error box and to be read by the caller; nothing is run through
    // a shell.
    commande = programme + QStringLiteral(" \"") + document + u'"';
    // The document goes as one argument, by its absolute path, so that a name
    // starting with "-" cannot be taken for an option.
    const QFileInfo prog(programme);
    // A programme file without execute permission is not started and shows the error box.
    if (EstProgramme(prog)
        && DemarrerSysteme(prog.absoluteFilePath(), {QFileInfo(document).absoluteFilePath()}, QString()))
        return true;
    AfficherMessageDlg(QStringLiteral("Erreur d'éxécution : ") + commande, mtWarning, mbOK, 0);
    return false;
}

bool OuvrirDocument(const QString& programme, const QString& document)
{
    QString commande;
    return OuvrirAvecProgramme(programme, document, commande);
}

bool CreerProcessus(const QString& programme, const QStringList& arguments)
{
    // An empty program returns false without a message.
    return !programme.isEmpty() && DemarrerSysteme(programme, arguments, QString());
}

QString RaisonOutilIntrouvable(const QString& outil)
{
    // Empty when the tool is found on the PATH; a missing xdg- tool also names the package that
    // provides it.
    if (!QStandardPaths::findExecutable(outil).isEmpty())
        return QString();
    QString raison = outil + QStringLiteral(": programme introuvable");
    if (outil.startsWith(QStringLiteral("xdg-")))
        raison += QStringLiteral(" (paquet xdg-utils)");
    return raison;
}

QUrl UrlLienInternet(const QString& adresse)
{
    QString texte = adresse.trimmed();
    if (texte.startsWith(QStringLiteral("www"), Qt::CaseInsensitive))
        texte.prepend(QStringLiteral("http://"));
    const QUrl url(texte, QUrl::TolerantMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid())
        return QUrl();
    // Only http and https with a host, or mailto with an address, are accepted; file, ftp or any
    // other scheme gives an invalid URL.
    if ((schema == u"http" || schema == u"https") && !url.host().isEmpty())
        return url;
    if (schema == u"mailto" && !url.path().isEmpty())
        return url;
    return QUrl();
}

bool OuvrirLienInternet(const QString& adresse)
{
    const QUrl url = UrlLienInternet(adresse);
    if (!url.isValid()) {
        AfficherMessageDlg(QStringLiteral("\" ") + adresse + QStringLiteral(" \"") + CR + CR
                               + QStringLiteral("Ce lien n'est pas une adresse Internet") + u'.' + CR
                               + QStringLiteral("( seuls les liens http, https et mailto sont ouverts )"),
                           mtWarning, mbOK, 0);
        return false;
    }
    // The opener that cannot start has said why ("Navigateur Internet non
    // trouvé" and the reason): one box, not a second one here.
    return OuvrirUrlSysteme(url);
}

// --- Help and symbol libraries ---

QString NomFichierAide()
{
    // The help file is named after the program with ".chm": "prog" looks for "Aide/prog.chm" under
    // the software's root folder first, then for "prog.chm" beside the program.
    const QString programme = FichierProgramme();
    const QString nom = NomFichierSansExtension(programme) + QStringLiteral(".chm");
    const QString aide = DossierRacineLogiciel() + QStringLiteral("Aide/") + nom;
    if (QFileInfo(aide).isFile())
        return aide;
    return ExtraireDossier(programme) + nom;
}

bool AfficherAide(int langue, const QString& sujet)
{
    // Only language 1 has a help file; any other returns false with no message.
    if (langue != 1)
        return false;
    const QString fichier = NomFichierAide();
    if (!FichierExiste(fichier))
        return false;
    // The topic is only the URL's fragment: whatever it holds, the file opened
    // stays the help file.
    QUrl url = QUrl::fromLocalFile(QFileInfo(fichier).absoluteFilePath());
    // In DecodedMode, a "#" or "%" in the topic is taken as text and encoded, not read as URL
    // syntax. An empty topic opens "Sommaire".
    url.setFragment(sujet.isEmpty() ? QStringLiteral("Sommaire") : sujet, QUrl::DecodedMode);
    return OuvrirUrlSysteme(url);
}

QString DateBibliotheque(const QString& dossier, const QString& nom, bool& depuisDossier)
{
    QString bibliotheque = dossier;
    AjouterAntislashFinal(bibliotheque);
    bibliotheque += nom;
    SupprimerAntislashFinal(bibliotheque);
    // dossier "/b" and nom "Sym" give the library "/b/Sym" and its settings "/b/Sym/Sym.ini".
    const QString reglages = bibliotheque + u'/' + ExtraireNomFichier(bibliotheque) + QStringLiteral(".ini");
    if (QFileInfo(reglages).isFile()) {
        depuisDossier = false;
        // The date is read from the file's version section, with the fixed date text as the
        // default when the file lacks one.
        return TIniFile(reglages).ReadString(QStringLiteral("version"), QStringLiteral("date"),
                                             QStringLiteral("16/11/2020"));
    }
    depuisDossier = true;
    const QFileInfo fi(bibliotheque);
    // depuisDossier stays true even when an empty or missing folder returns "".
    if (bibliotheque.isEmpty() || !fi.isDir())
        return QString();
    // Before the folder settings are read the format is still empty.
    const QString format = OptionDossier.FormatDate.isEmpty() ? QStringLiteral("dd/mm/yyyy") : OptionDossier.FormatDate;
    return FormaterDateHeure(format, fi.lastModified());
}
