#include "foundation/identitefichier.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TIdentiteFichier IdentiteFichier(const QString& AChemin)
{
    TIdentiteFichier id;
    if (AChemin.isEmpty())
        return id;
    const QByteArray chemin = QFile::encodeName(AChemin);
    struct stat etat = {};
    // Through an open file when it can be had: a network file system (a home
    // shared over NFS) asks the server again at an open, where a bare look
    // may answer from its cache for some seconds. Never waits on a pipe.
    const int fd = ::open(chemin.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool lu = fd >= 0 && ::fstat(fd, &etat) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!lu && ::stat(chemin.constData(), &etat) != 0)
        return id;
    id.Existe = true;
    id.Peripherique = uint64_t(etat.st_dev);
    id.Inode = uint64_t(etat.st_ino);
    id.Taille = int64_t(etat.st_size);
    id.ModifieS = int64_t(etat.st_mtim.tv_sec);
    id.ModifieNs = int64_t(etat.st_mtim.tv_nsec);
    return id;
}

bool FichierRemplaceDepuis(const TIdentiteFichier& AConnue, const QString& AChemin, TIdentiteFichier* AActuelle)
{
    const TIdentiteFichier actuelle = IdentiteFichier(AChemin);
    if (AActuelle)
        *AActuelle = actuelle;
    return AConnue.Existe && actuelle.Existe && actuelle != AConnue;
}
