#include "foundation/verroudocument.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

/// The lock of one document as this program holds it, shared by its windows
/// on that document.
class TVerrouPartage final
{
public:
    explicit TVerrouPartage(const QString& fichier) : Nom(fichier), Fichier(fichier)
    {
        // Only a lock whose process is gone is stale, however old it is: a
        // document stays open for days.
        Fichier.setStaleLockTime(0);
    }
    ~TVerrouPartage();
    TVerrouPartage(const TVerrouPartage&) = delete;
    TVerrouPartage& operator=(const TVerrouPartage&) = delete;

    const QString Nom;
    QLockFile Fichier;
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

}  // namespace

TVerrouPartage::~TVerrouPartage()
{
    Fichier.unlock();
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

bool DossierPrive(const QString& dossier)
{
    if (dossier.isEmpty())
        return false;
    const QByteArray chemin = QFile::encodeName(QDir::cleanPath(dossier));
    if (::mkdir(chemin.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat etat = {};
    return ::lstat(chemin.constData(), &etat) == 0 && S_ISDIR(etat.st_mode) && etat.st_uid == ::geteuid()
           && (etat.st_mode & 077) == 0;
}

QString PremierDossierPrive(const std::function<bool(const QString&)>& convient)
{
    const auto accepte = [&convient](const QString& d) { return !convient || convient(d); };
    const QString execution = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (!execution.isEmpty() && QDir::isAbsolutePath(execution) && accepte(execution) && DossierPrive(execution))
        return execution;
    const QString temporaire = QDir::tempPath() + QStringLiteral("/dravolin-") + QString::number(::geteuid());
    if (accepte(temporaire) && DossierPrive(temporaire))
        return temporaire;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString instance = cache + QStringLiteral("/dravolin-instance");
    if (!cache.isEmpty() && accepte(instance) && QDir().mkpath(cache) && DossierPrive(instance))
        return instance;
    return QString();
}

QString DossierVerrousDocuments()
{
    const QString prive = PremierDossierPrive();
    const QString verrous = prive + u'/' + NomDossierVerrous;
    return !prive.isEmpty() && DossierPrive(verrous) ? verrous : QString();
}

QString FichierVerrouDocument(const QString& document)
{
    const QString canonique = CheminCanonique(document);
    if (canonique.isEmpty())
        return QString();
    const QString dossier = DossierVerrousDocuments();
    if (dossier.isEmpty())
        return QString();
    const QByteArray cle = QCryptographicHash::hash(QFile::encodeName(canonique), QCryptographicHash::Sha256).toHex();
    return dossier + u'/' + QString::fromLatin1(cle) + QStringLiteral(".lock");
}

bool DocumentOuvertAilleurs(const QString& document)
{
    const QString fichier = FichierVerrouDocument(document);
    if (fichier.isEmpty())
        return false;
    // Held by a window of this program.
    if (Partages().value(fichier).lock())
        return false;
    // Looked at without being taken: a look that took the lock, even for a
    // moment, would make another program that opens the document at that
    // moment believe it open here. The holder of a lock keeps an exclusive
    // flock on the file as long as it lives (QLockFile on Unix), which a
    // stale lock lost with its process.
    const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tenu = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return tenu;
}

TVerrouDocument::TVerrouDocument(const QString& document)
{
    const QString fichier = FichierVerrouDocument(document);
    if (fichier.isEmpty())
        return;
    FPartage = Partages().value(fichier).lock();
    if (FPartage)
        return;
    auto partage = std::make_shared<TVerrouPartage>(fichier);
    if (!partage->Fichier.tryLock(0))
        return;
    Partages().insert(fichier, partage);
    FPartage = std::move(partage);
}
