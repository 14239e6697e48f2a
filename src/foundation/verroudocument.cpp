#include "foundation/verroudocument.h"

#include "foundation/dossiers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

/// The lock of one document as this program holds it, shared by its windows
/// on that document.
class TVerrouPartage final
{
public:
    explicit TVerrouPartage(const QString& fichier) : Nom(fichier), Verrou(fichier) {}
    ~TVerrouPartage();
    TVerrouPartage(const TVerrouPartage&) = delete;
    TVerrouPartage& operator=(const TVerrouPartage&) = delete;

    const QString Nom;
    TFichierVerrou Verrou;
};

namespace {

/// The locks this program holds, by lock file; an entry lives as long as a
/// window holds it.
QHash<QString, std::weak_ptr<TVerrouPartage>>& Partages()
{
    static QHash<QString, std::weak_ptr<TVerrouPartage>> partages;
    return partages;
}

const QString NomDossierVerrous = QStringLiteral("dravolin-documents");

/// A place tried for the private folder.
struct TPlace
{
    QString Dossier;
    /// The program makes it when missing (never the system's runtime folder).
    bool Creer = true;
    /// Made first when missing (the cache folder of the home).
    QString Parent;
};

std::vector<TPlace> Places()
{
    std::vector<TPlace> places;
    const QString essai = qEnvironmentVariable("DRAVOLIN_DOSSIERS_PRIVES");
    if (!essai.isEmpty()) {
        for (const QString& d : essai.split(u':', Qt::SkipEmptyParts))
            if (QDir::isAbsolutePath(d))
                places.push_back({QDir::cleanPath(d), true, QString()});
        return places;
    }
    const QString uid = QString::number(::geteuid());
    places.push_back({QStringLiteral("/run/user/") + uid, false, QString()});
    const QString personnel = DossierPersonnelCompte();
    if (!personnel.isEmpty())
        places.push_back(
            {personnel + QStringLiteral("/.cache/dravolin-instance"), true, personnel + QStringLiteral("/.cache")});
    places.push_back({QStringLiteral("/tmp/dravolin-") + uid, true, QString()});
    return places;
}

bool Prive(const QString& dossier, bool creer)
{
    if (dossier.isEmpty())
        return false;
    const QByteArray chemin = QFile::encodeName(QDir::cleanPath(dossier));
    if (creer && ::mkdir(chemin.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat etat = {};
    return ::lstat(chemin.constData(), &etat) == 0 && S_ISDIR(etat.st_mode) && etat.st_uid == ::geteuid()
           && (etat.st_mode & 077) == 0 && ::faccessat(AT_FDCWD, chemin.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

/// The first place that `avant` accepts (before anything is made), that is
/// private, and in which `dans` finds what it looks for (non-empty).
QString PremierePlace(const std::function<bool(const QString&)>& avant,
                      const std::function<QString(const QString&)>& dans)
{
    for (const TPlace& p : Places()) {
        if (avant && !avant(p.Dossier))
            continue;
        if (!p.Parent.isEmpty())
            QDir().mkpath(p.Parent);
        if (!Prive(p.Dossier, p.Creer))
            continue;
        const QString trouve = dans(p.Dossier);
        if (!trouve.isEmpty())
            return trouve;
    }
    return QString();
}

/// What `dans` finds in every place that `avant` accepts and that is private
/// now, in order; nothing is made.
QStringList ToutesLesPlaces(const std::function<bool(const QString&)>& avant,
                            const std::function<QString(const QString&)>& dans)
{
    QStringList trouves;
    for (const TPlace& p : Places()) {
        if (avant && !avant(p.Dossier))
            continue;
        if (!Prive(p.Dossier, false))
            continue;
        const QString trouve = dans(p.Dossier);
        if (!trouve.isEmpty() && !trouves.contains(trouve))
            trouves << trouve;
    }
    return trouves;
}

struct stat EtatFichier(const QString& chemin, bool* existe)
{
    struct stat etat = {};
    *existe = ::stat(QFile::encodeName(chemin).constData(), &etat) == 0;
    return etat;
}

/// Another open file description holds a lock on the file of `descripteur`.
bool VerrouEnConflit(int descripteur)
{
    struct flock f = {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    return ::fcntl(descripteur, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
}

/// The canonical path of the document a lock file was taken for (its
/// second line).
QString DocumentDuVerrou(int descripteur)
{
    char tampon[8192];
    const ssize_t lu = ::pread(descripteur, tampon, sizeof tampon, 0);
    if (lu <= 0)
        return QString();
    const QByteArrayList lignes = QByteArray(tampon, int(lu)).split('\n');
    return lignes.size() >= 3 ? QFile::decodeName(lignes[1]) : QString();
}

/// The lock file's name of a document's canonical path.
QString NomVerrou(const QString& canonique)
{
    const QByteArray cle = QCryptographicHash::hash(QFile::encodeName(canonique), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(cle) + QStringLiteral(".lock");
}

/// Another program holds the lock of `document` in a folder of locks other
/// than `propre`'s (the same name there), or the lock of another name of the
/// same file (a hard link) in any of them. The locks this program holds are
/// passed over.
bool TenuAilleursQueIci(const QString& propre, const QString& document)
{
    const QString canonique = CheminCanonique(document);
    const QString nom = canonique.isEmpty() ? QString() : NomVerrou(canonique);
    bool existe = false;
    EtatFichier(document, &existe);
    for (const QString& dossier : DossiersVerrousDocuments()) {
        const QStringList noms = QDir(dossier).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
        for (const QString& n : noms) {
            const QString fichier = dossier + u'/' + n;
            if (fichier == propre || Partages().contains(fichier))
                continue;
            if (n == nom) {
                if (TFichierVerrou::TenuAilleurs(fichier))
                    return true;
                continue;
            }
            if (!existe)
                continue;
            const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            const bool meme = VerrouEnConflit(fd) && MemeFichier(DocumentDuVerrou(fd), document);
            ::close(fd);
            if (meme)
                return true;
        }
    }
    return false;
}

/// What the lock file tells whoever reads it: the holder's pid and the
/// document's canonical path.
void InscrireDetenteur(int descripteur, const QString& canonique)
{
    const QByteArray texte = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                             + QFile::encodeName(canonique) + '\n';
    if (::ftruncate(descripteur, 0) == 0)
        (void)!::pwrite(descripteur, texte.constData(), size_t(texte.size()), 0);
}

}  // namespace

TFichierVerrou::~TFichierVerrou()
{
    Lacher();
}

TFichierVerrou::TPrise TFichierVerrou::Prendre()
{
    if (FDescripteur >= 0)
        return TPrise::Prise;
    const QByteArray chemin = QFile::encodeName(FFichier);
    if (chemin.isEmpty())
        return TPrise::Impossible;
    // A few rounds: each one lost only to a holder that let the lock go and
    // removed its file at that very moment.
    for (int essai = 0; essai < 16; ++essai) {
        const int fd = ::open(chemin.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return TPrise::Impossible;
        struct stat ouvert = {};
        if (::fstat(fd, &ouvert) != 0 || !S_ISREG(ouvert.st_mode) || ouvert.st_uid != ::geteuid()) {
            ::close(fd);
            return TPrise::Impossible;
        }
        struct flock f = {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &f) != 0) {
            const int erreur = errno;
            ::close(fd);
            return erreur == EAGAIN || erreur == EACCES ? TPrise::Ailleurs : TPrise::Impossible;
        }
        // Its holder may have let it go and removed the file between the open
        // and the lock: this lock is then on a file no one else finds.
        struct stat present = {};
        if (::stat(chemin.constData(), &present) == 0 && present.st_dev == ouvert.st_dev
            && present.st_ino == ouvert.st_ino) {
            FDescripteur = fd;
            return TPrise::Prise;
        }
        ::close(fd);
    }
    return TPrise::Impossible;
}

void TFichierVerrou::Lacher()
{
    if (FDescripteur < 0)
        return;
    // The file goes first, while the lock still keeps others off it; only
    // this lock's own file, should another have replaced it.
    bool existe = false;
    const struct stat present = EtatFichier(FFichier, &existe);
    struct stat ouvert = {};
    if (existe && ::fstat(FDescripteur, &ouvert) == 0 && present.st_dev == ouvert.st_dev
        && present.st_ino == ouvert.st_ino)
        ::unlink(QFile::encodeName(FFichier).constData());
    ::close(std::exchange(FDescripteur, -1));
}

bool TFichierVerrou::TenuAilleurs(const QString& fichier)
{
    const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tenu = VerrouEnConflit(fd);
    ::close(fd);
    return tenu;
}

TVerrouPartage::~TVerrouPartage()
{
    Verrou.Lacher();
    auto& partages = Partages();
    const auto it = partages.find(Nom);
    if (it != partages.end() && it->expired())
        partages.erase(it);
}

QString CheminCanonique(const QString& fichier)
{
    if (fichier.isEmpty())
        return QString();
    const QFileInfo fi(fichier);
    const QString canonique = fi.canonicalFilePath();
    if (!canonique.isEmpty())
        return canonique;
    const QString dossier = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!dossier.isEmpty())
        return QDir(dossier).filePath(fi.fileName());
    return QDir::cleanPath(fi.absoluteFilePath());
}

bool MemeFichier(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (CheminCanonique(a) == CheminCanonique(b))
        return true;
    bool existeA = false;
    bool existeB = false;
    const struct stat etatA = EtatFichier(a, &existeA);
    const struct stat etatB = EtatFichier(b, &existeB);
    return existeA && existeB && etatA.st_dev == etatB.st_dev && etatA.st_ino == etatB.st_ino;
}

bool DossierPrive(const QString& dossier)
{
    return Prive(dossier, true);
}

QStringList DossiersPrivesCandidats()
{
    QStringList l;
    for (const TPlace& p : Places())
        l << p.Dossier;
    return l;
}

QString PremierDossierPrive(const std::function<bool(const QString&)>& convient)
{
    return PremierePlace(convient, [](const QString& d) { return d; });
}

QStringList DossiersPrives(const std::function<bool(const QString&)>& convient)
{
    return ToutesLesPlaces(convient, [](const QString& d) { return d; });
}

QString DossierVerrousDocuments()
{
    return PremierePlace({}, [](const QString& d) {
        const QString verrous = d + u'/' + NomDossierVerrous;
        return DossierPrive(verrous) ? verrous : QString();
    });
}

QStringList DossiersVerrousDocuments()
{
    return ToutesLesPlaces({}, [](const QString& d) {
        const QString verrous = d + u'/' + NomDossierVerrous;
        return Prive(verrous, false) ? verrous : QString();
    });
}

QString FichierVerrouDocument(const QString& document)
{
    const QString canonique = CheminCanonique(document);
    if (canonique.isEmpty())
        return QString();
    const QString dossier = DossierVerrousDocuments();
    if (dossier.isEmpty())
        return QString();
    return dossier + u'/' + NomVerrou(canonique);
}

QStringList FichiersVerrouDocument(const QString& document)
{
    const QString canonique = CheminCanonique(document);
    if (canonique.isEmpty())
        return {};
    QStringList fichiers;
    for (const QString& dossier : DossiersVerrousDocuments())
        fichiers << dossier + u'/' + NomVerrou(canonique);
    return fichiers;
}

bool DocumentOuvertAilleurs(const QString& document)
{
    // Held by a window of this program, wherever it took it.
    for (const QString& fichier : FichiersVerrouDocument(document))
        if (Partages().value(fichier).lock())
            return false;
    // Looked at without being taken: a look that took the lock, even for a
    // moment, would make another program that opens the document at that
    // moment believe it open here.
    return TenuAilleursQueIci(QString(), document);
}

TService<void()>& ServiceVerrouImpossible()
{
    static TService<void()> service([] {});
    return service;
}

TVerrouDocument::TVerrouDocument(const QString& document)
{
    const QString canonique = CheminCanonique(document);
    if (canonique.isEmpty())
        return;
    const QString fichier = FichierVerrouDocument(document);
    if (fichier.isEmpty()) {
        ServiceVerrouImpossible().Appeler();
        return;
    }
    // Shared with the windows of this program that hold it, also in a folder
    // that came before this one while they were open.
    for (const QString& f : FichiersVerrouDocument(document))
        if ((FPartage = Partages().value(f).lock()))
            return;
    auto partage = std::make_shared<TVerrouPartage>(fichier);
    const TFichierVerrou::TPrise prise = partage->Verrou.Prendre();
    if (prise != TFichierVerrou::TPrise::Prise) {
        FAilleurs = prise == TFichierVerrou::TPrise::Ailleurs;
        if (prise == TFichierVerrou::TPrise::Impossible)
            ServiceVerrouImpossible().Appeler();
        return;
    }
    InscrireDetenteur(partage->Verrou.Descripteur(), canonique);
    // Taken and written before the look, so that of two programs opening the
    // document at the same moment, under two names of one file or in two
    // folders of locks, the later one sees the other.
    if (TenuAilleursQueIci(fichier, document)) {
        FAilleurs = true;
        return;
    }
    Partages().insert(fichier, partage);
    FPartage = std::move(partage);
}
