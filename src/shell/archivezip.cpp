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
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

/// Code page 437, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> Cp437Haut = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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
    for (int n = 2; pris.contains(candidat.toLower()); ++n)
        candidat = base + QStringLiteral(" (%1)").arg(n) + extension;
    pris.insert(candidat.toLower());
    return candidat;
}

/// Frees an archive not yet closed without writing anything.
struct TAbandonZip
{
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
    const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return RaisonSysteme(errno);
    ::close(fd);
    return QString();
}

void CreerArchive(const QString& zip, const QStringList& fichiers)
{
    DossierTemporaire();
    if (QFileInfo(zip).isSymLink() || QFileInfo::exists(zip)) {
        if (::unlink(QFile::encodeName(zip).constData()) != 0)
            Echouer(zip, QStringLiteral("Suppression impossible: ") + RaisonSysteme(errno));
    }
    int code = 0;
    // Exclusive: a file that appeared since the removal is not written into.
    std::unique_ptr<zip_t, TAbandonZip> archive(
        zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive) {
        Echouer(zip, RaisonZip(code, code == ZIP_ER_OPEN || code == ZIP_ER_TMPOPEN ? errno : 0));
    }
    QSet<QString> noms;
    QSet<QString> chemins;
    for (const QString& f : fichiers) {
        const QFileInfo info(f);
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
            zip_source_free(source);
            Echouer(f, RaisonArchive(archive.get()));
        }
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
    errno = 0;
    if (!QDir().mkpath(dossier)) {
        const int erreur = errno;
        Echouer(dossier, QStringLiteral("Création du dossier impossible")
                             + (erreur != 0 ? QStringLiteral(": ") + RaisonSysteme(erreur) : QString()));
    }
    const QByteArray chemin = QFile::encodeName(QDir::cleanPath(dossier));
    struct stat etat = {};
    if (::lstat(chemin.constData(), &etat) != 0 || !S_ISDIR(etat.st_mode) || etat.st_uid != ::geteuid())
        Echouer(dossier, QStringLiteral("Ce dossier n'appartient pas à l'utilisateur"));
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

QString NomEntreeZip(bool utf8, const QByteArray& nom)
{
    if (utf8)
        return QString::fromUtf8(nom);
    QString resultat;
    resultat.reserve(nom.size());
    for (const char c : nom) {
        const auto octet = static_cast<unsigned char>(c);
        resultat += octet < 0x80 ? QChar(octet) : QChar(Cp437Haut[octet - 0x80]);
    }
    return resultat;
}
