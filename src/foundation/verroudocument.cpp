#include "foundation/verroudocument.h"

#include "foundation/dossiers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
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
    explicit TVerrouPartage(QString canonique) : Canonique(std::move(canonique)) {}
    ~TVerrouPartage();
    TVerrouPartage(const TVerrouPartage&) = delete;
    TVerrouPartage& operator=(const TVerrouPartage&) = delete;

    bool Tenu() const { return Verrou && Verrou->Tenu(); }

    const QString Canonique;
    /// The lock held, in the first place that served when it was taken;
    /// none while no place serves.
    std::unique_ptr<TFichierVerrou> Verrou;
    /// Another program took the document while this one moved its lock:
    /// moved no more.
    bool Perdu = false;
};

namespace {

/// The locks of this program, by document (canonical path): an entry lives
/// as long as a window holds it or waits for a place to take it in.
QHash<QString, std::weak_ptr<TVerrouPartage>>& Partages()
{
    static QHash<QString, std::weak_ptr<TVerrouPartage>> partages;
    return partages;
}

/// The entries alive, held for the time of a walk.
std::vector<std::shared_ptr<TVerrouPartage>> PartagesVivants()
{
    std::vector<std::shared_ptr<TVerrouPartage>> vivants;
    for (const auto& p : std::as_const(Partages()))
        if (auto v = p.lock())
            vivants.push_back(std::move(v));
    return vivants;
}

/// A lock file this program holds for one of its windows.
bool TenuIci(const QString& fichier)
{
    for (const auto& p : Partages())
        if (const auto v = p.lock(); v && v->Tenu() && v->Verrou->Fichier() == fichier)
            return true;
    return false;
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
        // Made as the cache folder is, its folder first.
        for (const QString& d : essai.split(u':', Qt::SkipEmptyParts))
            if (QDir::isAbsolutePath(d))
                places.push_back({QDir::cleanPath(d), true, QFileInfo(QDir::cleanPath(d)).path()});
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

/// Others may write in a folder of this mode.
constexpr bool EcrivablePourAutres(mode_t mode)
{
    return (mode & 022) != 0;
}

/// Closes a folder of this user's that others may read or enter back to the
/// user alone: through a descriptor of the folder itself, so that a link or
/// another folder put in its place meanwhile is not what changes.
bool Refermer(const QByteArray& chemin)
{
    const int fd = ::open(chemin.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat etat = {};
    const bool ferme = ::fstat(fd, &etat) == 0 && S_ISDIR(etat.st_mode) && etat.st_uid == ::geteuid()
                       && !EcrivablePourAutres(etat.st_mode) && ::fchmod(fd, etat.st_mode & 07700) == 0;
    ::close(fd);
    return ferme;
}

bool Prive(const QString& dossier, bool creer)
{
    if (dossier.isEmpty())
        return false;
    const QByteArray chemin = QFile::encodeName(QDir::cleanPath(dossier));
    if (creer && ::mkdir(chemin.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat etat = {};
    if (::lstat(chemin.constData(), &etat) != 0 || !S_ISDIR(etat.st_mode) || etat.st_uid != ::geteuid()
        || EcrivablePourAutres(etat.st_mode))
        return false;
    if ((etat.st_mode & 077) != 0 && !Refermer(chemin))
        return false;
    return ::faccessat(AT_FDCWD, chemin.constData(), W_OK | X_OK, AT_EACCESS) == 0;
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
            if (fichier == propre || TenuIci(fichier))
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

/// Takes the lock of `partage` in the folder of locks `dossier` (empty: none
/// serves) and lets its old one go after: Ailleurs, and nothing changed, when
/// another program holds the document there or in another folder of locks.
TFichierVerrou::TPrise PrendreDans(TVerrouPartage& partage, const QString& dossier)
{
    if (dossier.isEmpty())
        return TFichierVerrou::TPrise::Impossible;
    auto verrou = std::make_unique<TFichierVerrou>(dossier + u'/' + NomVerrou(partage.Canonique));
    const TFichierVerrou::TPrise prise = verrou->Prendre();
    if (prise != TFichierVerrou::TPrise::Prise)
        return prise;
    InscrireDetenteur(verrou->Descripteur(), partage.Canonique);
    // Taken and written before the look, so that of two programs opening the
    // document at the same moment, under two names of one file or in two
    // folders of locks, the later one sees the other.
    if (TenuAilleursQueIci(verrou->Fichier(), partage.Canonique))
        return TFichierVerrou::TPrise::Ailleurs;
    std::swap(partage.Verrou, verrou);
    partage.Perdu = false;
    // The old one goes once the new one is held (its file only if it is
    // still its own).
    return TFichierVerrou::TPrise::Prise;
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

bool TFichierVerrou::Intact() const
{
    if (FDescripteur < 0)
        return false;
    struct stat present = {};
    struct stat ouvert = {};
    return ::lstat(QFile::encodeName(FFichier).constData(), &present) == 0 && ::fstat(FDescripteur, &ouvert) == 0
           && present.st_dev == ouvert.st_dev && present.st_ino == ouvert.st_ino;
}

QByteArray TFichierVerrou::Identite() const
{
    struct stat ouvert = {};
    if (FDescripteur < 0 || ::fstat(FDescripteur, &ouvert) != 0)
        return QByteArray(1, '-');
    const quint64 champs[] = {quint64(ouvert.st_dev), quint64(ouvert.st_ino)};
    return QByteArray(1, '+') + QByteArray(reinterpret_cast<const char*>(champs), sizeof champs);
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
    Verrou.reset();
    auto& partages = Partages();
    const auto it = partages.find(Canonique);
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

QStringList CheminsVeilles()
{
    QStringList chemins;
    for (const TPlace& p : Places()) {
        chemins << p.Dossier << QFileInfo(p.Dossier).path() << p.Dossier + u'/' + NomDossierVerrous;
        // The folder the place's own folder is made in (the home of the
        // cache): it may come to serve while nothing under it is there yet.
        if (!p.Parent.isEmpty())
            chemins << QFileInfo(p.Parent).path();
    }
    chemins.removeDuplicates();
    return chemins;
}

QByteArray EtatChemins(const QStringList& chemins)
{
    QByteArray etat;
    for (const QString& c : chemins) {
        struct stat e = {};
        if (::lstat(QFile::encodeName(c).constData(), &e) != 0) {
            etat += '-';
            continue;
        }
        const quint64 champs[] = {quint64(e.st_dev), quint64(e.st_ino), quint64(e.st_mode), quint64(e.st_uid)};
        etat += '+';
        etat.append(reinterpret_cast<const char*>(champs), sizeof champs);
    }
    return etat;
}

QStringList VerrousDocumentsTenus()
{
    QStringList fichiers;
    for (const auto& p : PartagesVivants())
        if (p->Tenu())
            fichiers << p->Verrou->Fichier();
    fichiers.sort();
    return fichiers;
}

QByteArray IdentiteVerrousDocumentsTenus()
{
    QList<std::pair<QString, QByteArray>> tenus;
    for (const auto& p : PartagesVivants())
        if (p->Tenu())
            tenus.append({p->Canonique, p->Verrou->Identite()});
    std::sort(tenus.begin(), tenus.end());
    QByteArray identite;
    for (const auto& t : std::as_const(tenus))
        identite += t.second;
    return identite;
}

QStringList ReprendreVerrousDocuments()
{
    QStringList perdus;
    const QString dossier = DossierVerrousDocuments();
    // No place serves: each keeps what it holds (a lock whose file is gone
    // still keeps no one out, but neither does letting it go).
    if (dossier.isEmpty())
        return perdus;
    for (const auto& p : PartagesVivants()) {
        if (p->Perdu)
            continue;
        if (p->Tenu() && p->Verrou->Intact() && p->Verrou->Fichier() == dossier + u'/' + NomVerrou(p->Canonique))
            continue;
        if (PrendreDans(*p, dossier) != TFichierVerrou::TPrise::Ailleurs)
            continue;
        // Another program has the document: the old lock stays while its
        // file does (the others still see it there).
        p->Perdu = true;
        if (p->Tenu() && !p->Verrou->Intact())
            p->Verrou.reset();
        perdus << p->Canonique;
    }
    return perdus;
}

bool DocumentOuvertAilleurs(const QString& document)
{
    // Held by a window of this program, wherever it took it.
    if (const auto p = Partages().value(CheminCanonique(document)).lock(); p && p->Tenu())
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
    // Shared with the windows of this program that hold it, also in a folder
    // that came before this one while they were open.
    std::shared_ptr<TVerrouPartage> partage = Partages().value(canonique).lock();
    if (partage && partage->Tenu()) {
        FPartage = std::move(partage);
        return;
    }
    // None yet, or one that waits for a place or lost its lock: taken now.
    if (!partage)
        partage = std::make_shared<TVerrouPartage>(canonique);
    switch (PrendreDans(*partage, DossierVerrousDocuments())) {
    case TFichierVerrou::TPrise::Prise:
        break;
    case TFichierVerrou::TPrise::Ailleurs:
        FAilleurs = true;
        return;
    case TFichierVerrou::TPrise::Impossible:
        // Waits for a place (ReprendreVerrousDocuments).
        ServiceVerrouImpossible().Appeler();
        break;
    }
    Partages().insert(canonique, partage);
    FPartage = std::move(partage);
}

bool TVerrouDocument::Tenu() const
{
    return FPartage && FPartage->Tenu();
}
