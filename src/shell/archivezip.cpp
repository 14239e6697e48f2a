/*
 * Packs one file or a list of files into a zip archive, using libzip, inside a folder that only
 * the current user can enter. Zipper builds the archive path from the base name of the given file
 * and passes it to CreerArchive. CreerArchive removes any earlier file or link at that path and
 * opens the archive exclusively. It then adds each distinct, readable file under an entry name
 * unique without case, with deflate compression, and closes the archive. Every failure throws
 * EErreurFichier through Echouer; Zipper catches any std::exception, shows a warning and returns
 * false. DossierTemporaire runs first and checks the folder's type, owner and rights.
 */
#include "shell/archivezip.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/raisonsysteme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// Ends in "/Temp/", so callers append a file name directly.
QString CheminDossierTemporaire()
{
    return DossierSpecial(dsDonneesLocales) + NomDossierFamille + QStringLiteral("/Temp/");
}

/// An entry name not yet taken (names compared without case, as the systems
/// that unpack archives mostly do).
QString NomLibre(const QString& nom, QSet<QString>& pris)
{
    QString candidat = nom;
    const QString base = NomSansExtension(nom);
    const QString extension = ExtraireExtension(nom);
    // Example: with "logo.png" already taken, the candidate becomes "logo (2).png", then "logo
    // (3).png" if that is taken too; "Logo.PNG" collides with "logo.png" because only lower-case
    // forms are stored.
    for (int n = 2; pris.contains(candidat.toLower()); ++n)
        candidat = base + QStringLiteral(" (%1)").arg(n) + extension;
    // The chosen name is recorded, so a later file of the same name gets the next number.
    pris.insert(candidat.toLower());
    return candidat;
}

/// Frees an archive not yet closed without writing anything.
struct TAbandonZip
{
    // Deleter of the unique_ptr below: any throw between zip_open and a successful zip_close drops
    // the archive and writes nothing.
    void operator()(zip_t* z) const { zip_discard(z); }
};

QString RaisonArchive(zip_t* z)
{
    zip_error_t* e = zip_get_error(z);
    return RaisonZip(zip_error_code_zip(e), zip_error_code_system(e));
}

[[noreturn]] void Echouer(const QString& fichier, const QString& cause)
{
    throw EErreurFichier(fichier, 0, cause);
}

/// Why a file to pack cannot be read, empty when it can: libzip opens it
/// only at the close, and would then say no more than "read error".
QString RaisonIllisible(const QString& fichier)
{
    if (QString raison = RaisonPasUnFichier(fichier); !raison.isEmpty())
        return raison;
    // Opening and closing at once tests read access now; O_CLOEXEC keeps the descriptor from a
    // started program.
    const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return RaisonSysteme(errno);
    ::close(fd);
    return QString();
}

void CreerArchive(const QString& zip, const QStringList& fichiers)
{
    // Creates and checks the private folder before anything is written in it; the returned path is
    // not needed here.
    DossierTemporaire();
    // exists() follows links and is false for a dangling one, so isSymLink is tested too; unlink
    // removes the link itself, never its target.
    if (QFileInfo(zip).isSymLink() || QFileInfo::exists(zip)) {
        if (::unlink(QFile::encodeName(zip).constData()) != 0)
            Echouer(zip, QStringLiteral("Suppression impossible: ") + RaisonSysteme(errno));
    }
    int code = 0;
    // Exclusive: a file that appeared since the removal is not written into.
    std::unique_ptr<zip_t, TAbandonZip> archive(
        zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive) {
        // errno describes the failure only for the two open errors; other codes get no system
        // reason.
        Echouer(zip, RaisonZip(code, code == ZIP_ER_OPEN || code == ZIP_ER_TMPOPEN ? errno : 0));
    }
    QSet<QString> noms;
    QSet<QString> chemins;
    for (const QString& f : fichiers) {
        const QFileInfo info(f);
        // A path listed twice is skipped before a name is reserved, so it does not use up a "(2)".
        if (chemins.contains(info.absoluteFilePath()))
            continue;
        chemins.insert(info.absoluteFilePath());
        if (const QString raison = RaisonIllisible(f); !raison.isEmpty())
            Echouer(f, CauseLecture(raison));
        zip_source_t* source = zip_source_file(archive.get(), QFile::encodeName(f).constData(), 0, 0);
        if (!source)
            Echouer(f, RaisonArchive(archive.get()));
        const QByteArray nom = NomLibre(info.fileName(), noms).toUtf8();
        const zip_int64_t index = zip_file_add(archive.get(), nom.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The source stays the caller's when zip_file_add fails and is freed here; after a
            // success the archive owns it.
            zip_source_free(source);
            Echouer(f, RaisonArchive(archive.get()));
        }
        // Level 0 asks libzip for the default deflate level.
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0)
            Echouer(f, RaisonArchive(archive.get()));
    }
    // The archive is written to a temporary file renamed at the end: on
    // failure nothing is left under its name.
    if (zip_close(archive.get()) != 0)
        Echouer(zip, RaisonArchive(archive.get()));
    (void)archive.release();
    // An archive without entries is not written at all.
    if (!QFileInfo(zip).isFile())
        Echouer(zip, QStringLiteral("Archive vide"));
}

bool Zipper(const QString& fichier, const QStringList& liste, QString& zip)
{
    // Set before the try so the caller gets the path even on failure; "/x/plan.v2.sch" gives
    // folder + "plan.v2.zip".
    zip = CheminDossierTemporaire() + QFileInfo(fichier).completeBaseName() + QStringLiteral(".zip");
    try {
        CreerArchive(zip, liste);
        return true;
    } catch (const std::exception& e) {
        AfficherMessageDlg(zip + u':' + u'\r' + QStringLiteral("Erreur lors de la création du fichier ZIP") + u'\r'
                               + RaisonErreur(e, zip),
                           mtWarning, mbOK);
        return false;
    }
}

}  // namespace

QString DossierTemporaire()
{
    const QString dossier = CheminDossierTemporaire();
    // Cleared so a stale errno is not reported when mkpath fails without setting it.
    errno = 0;
    if (!QDir().mkpath(dossier)) {
        const int erreur = errno;
        Echouer(dossier, QStringLiteral("Création du dossier impossible")
                             + (erreur != 0 ? QStringLiteral(": ") + RaisonSysteme(erreur) : QString()));
    }
    // cleanPath drops the trailing "/", so lstat examines the directory entry itself.
    const QByteArray chemin = QFile::encodeName(QDir::cleanPath(dossier));
    struct stat etat = {};
    // lstat does not follow links: a link planted under the folder's name fails S_ISDIR, and a
    // folder of another owner fails the uid test.
    if (::lstat(chemin.constData(), &etat) != 0 || !S_ISDIR(etat.st_mode) || etat.st_uid != ::geteuid())
        Echouer(dossier, QStringLiteral("Ce dossier n'appartient pas à l'utilisateur"));
    // Any group or other bit, as in 0755, brings the mode down to 0700; a folder already at 0700
    // is left untouched.
    if ((etat.st_mode & 077) != 0 && ::chmod(chemin.constData(), 0700) != 0)
        Echouer(dossier, QStringLiteral("Droits du dossier non modifiables: ") + RaisonSysteme(errno));
    return dossier;
}

bool ZipperFichier(const QString& fichier, QString& zip)
{
    return Zipper(fichier, QStringList{fichier}, zip);
}

bool ZipperListeFichiers(const QString& fichier, const QStringList& liste, QString& zip)
{
    return Zipper(fichier, liste, zip);
}
