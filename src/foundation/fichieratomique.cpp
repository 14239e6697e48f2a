#include "foundation/fichieratomique.h"

#include "foundation/erreurs.h"
#include "foundation/raisonsysteme.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

/// Writes every byte to `fd`; the system's error number on failure, else 0.
int EcrireTout(int fd, const char* p, qint64 reste)
{
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, size_t(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing and gives no reason: the disk is full.
        if (n == 0)
            return ENOSPC;
        p += n;
        reste -= n;
    }
    return 0;
}

}  // namespace

QString CauseEcriture(const QString& raison)
{
    QString cause = QStringLiteral("Impossible d'écrire ce fichier.");
    if (!raison.isEmpty())
        cause += u'\r' + raison;
    return cause;
}

QString CauseLecture(const QString& raison)
{
    QString cause = QStringLiteral("Impossible de lire ce fichier.");
    if (!raison.isEmpty())
        cause += u'\r' + raison;
    return cause;
}

void EcrireFichierAtomique(const QString& fichier, const QByteArray& octets)
{
    QSaveFile f(fichier);
    const auto echouer = [&](const QString& raison) {
        // Never renamed: the temporary file goes with the QSaveFile.
        f.cancelWriting();
        throw EErreurFichier(fichier, 0, CauseEcriture(raison));
    };
    // Unbuffered, and the bytes written straight to the descriptor, so that
    // every failure shows here with its error number rather than in a last
    // flush whose failure commit() may overlook.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The creation's reason, read before the looks below: a new file's
        // name looked at leaves "not found" in errno.
        const int erreur = errno;
        const QFileInfo cible(fichier);
        // QSaveFile refuses these two before any system call.
        if (cible.isDir())
            echouer(RaisonSysteme(EISDIR));
        if (cible.exists() && !cible.isWritable())
            echouer(QStringLiteral("Le fichier existant est protégé en écriture"));
        echouer(RaisonFichier(f.error(), erreur));
    }
    const int fd = f.handle();
    if (fd < 0)
        echouer(RaisonFichier(QFileDevice::OpenError));
    if (const int e = EcrireTout(fd, octets.constData(), octets.size()); e != 0)
        echouer(RaisonSysteme(e));
    // commit() syncs too but does not look at the result; a network or quota
    // file system may report a lost write only here.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        echouer(RaisonSysteme(errno));
    errno = 0;
    if (!f.commit() || f.error() != QFileDevice::NoError)
        echouer(RaisonFichier(f.error(), errno));
}

TFichierNeuf::TFichierNeuf(const QString& fichier) : FFichier(fichier)
{
    FFd = ::open(QFile::encodeName(fichier).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FFd < 0)
        throw EErreurFichier(FFichier, 0, CauseEcriture(RaisonSysteme(errno)));
}

TFichierNeuf::~TFichierNeuf()
{
    if (FFd >= 0) {
        ::close(FFd);
        ::unlink(QFile::encodeName(FFichier).constData());
    }
}

void TFichierNeuf::Echouer(int erreur)
{
    ::close(FFd);
    FFd = -1;
    ::unlink(QFile::encodeName(FFichier).constData());
    throw EErreurFichier(FFichier, 0, CauseEcriture(RaisonSysteme(erreur)));
}

void TFichierNeuf::Ecrire(const char* donnees, qint64 taille)
{
    if (const int e = EcrireTout(FFd, donnees, taille); e != 0)
        Echouer(e);
}

void TFichierNeuf::Fermer()
{
    if (FFd < 0)
        return;
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int e = errno;
        ::unlink(QFile::encodeName(FFichier).constData());
        throw EErreurFichier(FFichier, 0, CauseEcriture(RaisonSysteme(e)));
    }
}

void SynchroniserDossier(const QString& dossier)
{
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw EErreurFichier(dossier, 0, CauseEcriture(RaisonSysteme(errno)));
    const int r = ::syncfs(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0)
        throw EErreurFichier(dossier, 0, CauseEcriture(RaisonSysteme(e)));
}

bool LireFichierEntier(const QString& fichier, QByteArray& octets, QString& raison)
{
    octets.clear();
    QFile f(fichier);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        raison = RaisonFichierLu(f, errno);
        return false;
    }
    errno = 0;
    octets = f.readAll();
    // A read that fails half-way gives the bytes read so far: never a file.
    if (f.error() != QFileDevice::NoError) {
        raison = RaisonFichierLu(f, errno);
        octets.clear();
        return false;
    }
    return true;
}

QByteArray LireFichierEntier(const QString& fichier)
{
    QByteArray octets;
    QString raison;
    if (!LireFichierEntier(fichier, octets, raison))
        throw EErreurFichier(fichier, 0, CauseLecture(raison));
    return octets;
}

void CopierFichierAtomique(const QString& ASource, const QString& ACible)
{
    EcrireFichierAtomique(ACible, LireFichierEntier(ASource));
}
