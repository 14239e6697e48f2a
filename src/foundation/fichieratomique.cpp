#include "foundation/fichieratomique.h"

#include "foundation/erreurs.h"
#include "foundation/raisonsysteme.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

/// The file a write replaces: the file itself or, when it is a link, the
/// file the link leads to (through up to 128 links): the link stays a link
/// and the file it leads to gets the new bytes.
QString FichierRemplace(QFileInfo info)
{
    const QString chemin = info.filePath();
    int reste = 128;
    while (--reste > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return reste > 0 ? info.filePath() : chemin;
}

/// The new file a write fills beside the file it replaces. Its name is the
/// target's followed by ".dravolin-" and six random characters, made only
/// if nothing has that name (a link planted there is never followed), so
/// that it takes the target's place with a rename in the same folder. The
/// name is all the rename needs: nothing goes through /proc, which a
/// sandbox or a container may not show. Closed and removed unless it took
/// the target's place (Nom cleared).
struct TTemporaire
{
    int Fd = -1;
    QByteArray Nom;

    TTemporaire() = default;
    TTemporaire(const TTemporaire&) = delete;
    TTemporaire& operator=(const TTemporaire&) = delete;
    ~TTemporaire()
    {
        if (Fd >= 0)
            ::close(Fd);
        if (!Nom.isEmpty())
            ::unlink(Nom.constData());
    }

    /// False with errno set when no file could be made.
    bool Creer(const QByteArray& ACible, mode_t AMode)
    {
        static constexpr char Signes[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int essai = 0; essai < 100; ++essai) {
            QByteArray nom = ACible + ".dravolin-";
            for (int i = 0; i < 6; ++i)
                nom += Signes[QRandomGenerator::global()->bounded(int(sizeof Signes) - 1)];
            Fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, AMode);
            if (Fd >= 0) {
                Nom = nom;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    /// 0, or the system's error number of the close.
    int Fermer()
    {
        const int fd = Fd;
        Fd = -1;
        return ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }
};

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
    const auto echouer = [&](const QString& raison) { throw EErreurFichier(fichier, 0, CauseEcriture(raison)); };
    const QFileInfo info(fichier);
    if (info.isDir())
        echouer(RaisonSysteme(EISDIR));
    if (info.exists() && !info.isWritable())
        echouer(QStringLiteral("Le fichier existant est protégé en écriture"));
    const QByteArray cible = QFile::encodeName(FichierRemplace(info));
    struct stat existant;
    const bool existe = ::stat(cible.constData(), &existant) == 0;
    // Readable by the user alone until it holds the bytes and takes the
    // place of a file that others may not read.
    TTemporaire temp;
    if (!temp.Creer(cible, existe ? 0600 : 0666))
        echouer(RaisonSysteme(errno));
    // The permission bits of the file replaced; a file system that keeps
    // none (a FAT key) refuses the change and the file is written all the
    // same.
    if (existe)
        (void)::fchmod(temp.Fd, existant.st_mode & 0777);
    if (const int e = EcrireTout(temp.Fd, octets.constData(), octets.size()); e != 0)
        echouer(RaisonSysteme(e));
    // On the disk before it takes the place of the old file; a network or
    // quota file system may report a lost write only here.
    if (::fsync(temp.Fd) != 0 && errno != EINVAL && errno != EROFS)
        echouer(RaisonSysteme(errno));
    if (const int e = temp.Fermer(); e != 0)
        echouer(RaisonSysteme(e));
    if (::rename(temp.Nom.constData(), cible.constData()) != 0)
        echouer(RaisonSysteme(errno));
    temp.Nom.clear();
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
